/**
 * Base addresses of the outside services. They are build settings (`VITE_TESSIL_*`); the
 * defaults point at the local service that `make run` starts. Development and test builds
 * also accept `window.__TESSIL_SERVICE_URLS__`, set before the page loads, so browser tests
 * can point a built front end at a service on a free port.
 */
export interface ServiceUrls {
  /** The web service; request paths begin with "/api/". */
  webService: string;
  /** The sign-in service (change of password). */
  signIn: string;
  /** The feature-flag service's host; its front-end interface is "/api/frontend". */
  flags: string;
  /**
   * The feature-flag client's key for this build; empty when the build has none, and then
   * the flag client does not start and every flag reads off.
   */
  flagsClientKey: string;
}

declare global {
  interface Window {
    __TESSIL_SERVICE_URLS__?: Partial<ServiceUrls>;
  }
}

const LOCAL_SERVICE = "http://127.0.0.1:8787";

function configured(): ServiceUrls {
  const env = import.meta.env;
  const built: ServiceUrls = {
    webService: env.VITE_TESSIL_WEB_SERVICE_URL ?? LOCAL_SERVICE,
    signIn: env.VITE_TESSIL_SIGN_IN_URL ?? LOCAL_SERVICE,
    flags: env.VITE_TESSIL_FLAGS_URL ?? LOCAL_SERVICE,
    flagsClientKey: env.VITE_TESSIL_FLAGS_CLIENT_KEY ?? "",
  };
  const override = __HOST_SUBSTITUTE__ && typeof window !== "undefined" ? window.__TESSIL_SERVICE_URLS__ : undefined;
  return { ...built, ...override };
}

export const SERVICE_URLS: ServiceUrls = configured();
