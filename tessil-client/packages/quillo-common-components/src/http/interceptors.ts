import { isAxiosError, type AxiosInstance } from "axios";
import { handleError } from "../errors/handleError";
import { handleAuth } from "../session/navigation";
import { getStorage, isUserLoggedIn } from "../session/storage";
import { checkAccessToken, isExpired } from "../session/tokens";
import { apiClient, isServiceAddress, sessionClient } from "./clients";
import { withoutRequest } from "./withoutRequest";

/**
 * Requests to the service that carry no bearer header get the stored token, refreshed first
 * when it has expired, so requests that make no check of their own (route loaders, uploads)
 * are authorised too. Other addresses never see the token.
 */
export function installBearerInterceptor(client: AxiosInstance): void {
  client.interceptors.request.use(async (config) => {
    if (config.headers.has("Authorization")) return config;
    if (!isServiceAddress(client, client.getUri(config))) return config;
    let token = getStorage<string>("accessToken");
    if (isExpired(getStorage("accessTokenExpiry")) && isUserLoggedIn()) token = (await checkAccessToken()).accessToken;
    if (token) config.headers.set("Authorization", `Bearer ${token}`);
    return config;
  });
}

/**
 * The answer handling of a failed service request: a 302 with an address counts as success,
 * a 401 sends the window to sign in and fails as it came, anything else becomes an `AppError`.
 * Whatever fails leaves without the request's headers and body.
 */
export function rejectServiceFailure<T = never>(failure: unknown): Promise<T> {
  if (isAxiosError(failure) && failure.response) {
    const { status, data } = failure.response;
    if (status === 302 && typeof data === "object" && data !== null && "url" in data) return Promise.resolve(failure.response as T);
    if (status === 401) {
      handleAuth();
      return Promise.reject(withoutRequest(failure));
    }
  }
  const config = isAxiosError(failure) ? failure.config : undefined;
  return Promise.reject(handleError(withoutRequest(failure), "Response Interceptor", { url: config?.url, method: config?.method }));
}

/** The session client handles no answer, but its failures leave without their requests too. */
const rejectWithoutRequest = (failure: unknown): Promise<never> => Promise.reject(withoutRequest(failure));

export function installAnswerInterceptor(client: AxiosInstance): void {
  client.interceptors.response.use(undefined, rejectServiceFailure);
}

installBearerInterceptor(apiClient);
installAnswerInterceptor(apiClient);
sessionClient.interceptors.response.use(undefined, rejectWithoutRequest);
