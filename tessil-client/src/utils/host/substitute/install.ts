import { BrowserHost, type BrowserHostOptions } from "./browserHost";

declare global {
  interface Window {
    /** The substitute itself, for tests to inspect and script. */
    __TESSIL_BROWSER_HOST__?: BrowserHost;
    /** Set by a test (before the page loads) to configure the substitute. */
    __TESSIL_BROWSER_HOST_OPTIONS__?: BrowserHostOptions;
  }
}

/** Installs the substitute unless a real host already provided the bridge. */
export function installBrowserHost(): void {
  if (window.__TESSIL_INTERNALS__) return;
  const host = new BrowserHost(window.__TESSIL_BROWSER_HOST_OPTIONS__);
  window.__TESSIL_INTERNALS__ = host;
  window.__TESSIL_BROWSER_HOST__ = host;
}
