import axios, { type AxiosInstance } from "axios";
import { parseServiceAnswer } from "./json";

function createClient(): AxiosInstance {
  return axios.create({
    headers: { "Content-Type": "application/json" },
    withCredentials: true,
    timeout: 0,
    validateStatus: (status) => status >= 200 && status < 300,
    transformResponse: [parseServiceAnswer],
  });
}

/** The front end's client of the web service; its answer handling lives in `interceptors.ts`. */
export const apiClient: AxiosInstance = createClient();

/** The session's own client: it carries the token refresh and has no answer handling. */
export const sessionClient: AxiosInstance = createClient();

/** Points a client at the service with cookies sent. */
export function setClientBaseUrl(client: AxiosInstance, baseURL: string): void {
  client.defaults.baseURL = baseURL;
  client.defaults.withCredentials = true;
}

/** Both clients at once; the root module does this before any request or route loader runs. */
export function setServiceBaseUrl(baseURL: string): void {
  setClientBaseUrl(apiClient, baseURL);
  setClientBaseUrl(sessionClient, baseURL);
}

/** True when `url` (resolved against the client's base) is an address of the service. */
export function isServiceAddress(client: AxiosInstance, url: string): boolean {
  const base = client.defaults.baseURL;
  if (!base) return false;
  try {
    const baseUrl = new URL(base);
    const target = new URL(url, baseUrl);
    const basePath = baseUrl.pathname.replace(/\/$/, "");
    return target.origin === baseUrl.origin && (target.pathname === basePath || target.pathname.startsWith(`${basePath}/`));
  } catch {
    return false;
  }
}
