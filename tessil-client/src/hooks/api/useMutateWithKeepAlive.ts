import type { QueryClient, UseMutationOptions } from "@tanstack/react-query";
import { AxiosError, AxiosHeaders, type AxiosResponse } from "axios";
import {
  apiClient,
  bearerHeader,
  clearWrite,
  logger,
  parseServiceAnswer,
  rejectServiceFailure,
  useWriteMutation,
} from "quillo-common-components";
import { fromVariables, type MutateParams } from "../../api/writes";

/** Bodies up to this size go with `keepalive`, which browsers cap; larger ones as a normal request. */
export const KEEPALIVE_BODY_LIMIT = 64 * 1024;

export type KeepAliveParams<V, R> = Omit<MutateParams<V, R>, "data" | "shouldCheckAccessToken">;

async function sendKeepAlive<R>(url: string, method: string, headers: Record<string, string>, body: string): Promise<R> {
  const address = new URL(url, apiClient.defaults.baseURL).toString();
  let response: Response;
  try {
    response = await fetch(address, { method, headers, body, keepalive: true, credentials: "include" });
  } catch (error) {
    return rejectServiceFailure(new AxiosError((error as Error).message, AxiosError.ERR_NETWORK, { url, method, headers: new AxiosHeaders() }));
  }
  const data = parseServiceAnswer(await response.text());
  if (response.ok) return data as R;
  const answer = { status: response.status, statusText: response.statusText, data, headers: {}, config: { url, method, headers: new AxiosHeaders() } };
  return rejectServiceFailure(
    new AxiosError(`Request failed with status code ${response.status}`, AxiosError.ERR_BAD_RESPONSE, answer.config, undefined, answer as AxiosResponse),
  );
}

/** The leave-map save: a write whose request may outlive the page when small enough. */
export async function runKeepAliveWrite<V, R>(params: KeepAliveParams<V, R>, variables: V, queryClient: QueryClient): Promise<R> {
  const url = fromVariables(params.url, variables);
  if (params.logURL) logger.log(params.logURL, url);
  let result: R;
  try {
    const check = await clearWrite(url, true, { offline: "No internet connection.", stopped: "Access token check failed." });
    const headers = { "Content-Type": "application/json", ...params.headers, ...bearerHeader(check) };
    const body = JSON.stringify(variables);
    result =
      new TextEncoder().encode(body).length <= KEEPALIVE_BODY_LIMIT
        ? await sendKeepAlive<R>(url, params.method, headers, body)
        : (await apiClient.request<R>({ url, method: params.method, data: body, headers })).data;
  } catch (err) {
    if (params.errorLog) logger.error(params.errorLog, { err });
    await params.onError?.(err, variables);
    throw err;
  }
  if (params.successLog) logger.log(params.successLog, { res: result });
  if (params.invalidateAllQueries) void queryClient.invalidateQueries();
  await params.onSuccess?.(result, variables);
  return result;
}

export function useMutateWithKeepAlive<V = unknown, R = unknown>(
  params: KeepAliveParams<V, R>,
  options: Omit<UseMutationOptions<R, unknown, V>, "mutationFn"> = {},
) {
  return useWriteMutation((variables: V, queryClient) => runKeepAliveWrite(params, variables, queryClient), options);
}
