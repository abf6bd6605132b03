import type { QueryClient } from "@tanstack/react-query";
import type { Method } from "axios";
import { apiClient, bearerHeader, clearWrite, logger } from "quillo-common-components";
import { toast, type ExternalToast } from "sonner";

type FromVariables<V, T> = T | ((variables: V) => T);
export const fromVariables = <V, T>(value: FromVariables<V, T>, variables: V): T =>
  typeof value === "function" ? (value as (variables: V) => T)(variables) : value;

export type WriteMethod = Extract<Method, "POST" | "PUT" | "DELETE" | "PATCH">;

export interface ToastMessages {
  message: string;
  successMessage: string;
  errorMessage: string;
  options?: ExternalToast;
}

export interface MutateParams<V, R> {
  url: FromVariables<V, string>;
  method: WriteMethod;
  headers?: Record<string, string>;
  /** The body; absent, the variables are the body. */
  data?: ((variables: V) => unknown) | object | string | number | boolean | null;
  invalidateAllQueries?: boolean;
  successLog?: string;
  errorLog?: string;
  logURL?: string;
  toastMessage?: ToastMessages;
  onSuccess?: (result: R, variables: V) => unknown;
  onError?: (error: unknown, variables: V) => unknown;
  /** Default true: a stop of the token check stops the write. */
  shouldCheckAccessToken?: boolean;
  /** Reads the service's answer; a throw makes the write fail (an answer of the wrong shape). */
  readAnswer?: (answer: unknown) => R;
}

/** One write of a named request: toasts, the send, logs, invalidation and the hook's handlers. */
export async function runWrite<V, R>(params: MutateParams<V, R>, variables: V, queryClient: QueryClient): Promise<R> {
  const url = fromVariables(params.url, variables);
  const data = params.data === undefined ? variables : fromVariables(params.data, variables);
  if (params.logURL) logger.log(params.logURL, url);
  const messages = params.toastMessage;
  const toastId = messages ? toast.loading(messages.message, messages.options) : undefined;
  let result: R;
  try {
    const check = await clearWrite(url, params.shouldCheckAccessToken !== false, {
      offline: "No internet connection, ignoring request.",
      stopped: "Access token check failed, logging out.",
    });
    try {
      const answer = await apiClient.request<R>({ url, method: params.method, data, headers: { ...params.headers, ...bearerHeader(check) } });
      result = params.readAnswer ? params.readAnswer(answer.data) : answer.data;
    } catch (error) {
      logger.error("Mutation error:", error);
      throw error;
    }
  } catch (err) {
    if (params.errorLog) logger.error(params.errorLog, { err });
    if (messages) toast.error(messages.errorMessage, { ...messages.options, id: toastId });
    await params.onError?.(err, variables);
    throw err;
  }
  if (params.successLog) logger.log(params.successLog, { res: result });
  if (messages) toast.success(messages.successMessage, { ...messages.options, id: toastId });
  if (params.invalidateAllQueries) void queryClient.invalidateQueries();
  await params.onSuccess?.(result, variables);
  return result;
}
