import type { QueryClient, UseMutationOptions } from "@tanstack/react-query";
import type { AxiosRequestConfig, Method } from "axios";
import { apiClient } from "../http/clients";
import { logger } from "../log/redact";
import { bearerHeader, clearWrite } from "./clearWrite";
import { useWriteMutation } from "./useWriteMutation";

type FromVariables<V, T> = T | ((variables: V) => T);
const resolve = <V, T>(value: FromVariables<V, T>, variables: V): T =>
  typeof value === "function" ? (value as (variables: V) => T)(variables) : value;

export interface PackageMutateParams<V, R> {
  url: FromVariables<V, string>;
  method: Extract<Method, "POST" | "PUT" | "DELETE" | "PATCH">;
  headers?: Record<string, string>;
  data?: ((variables: V) => unknown) | object | string | number | boolean | null;
  invalidateAllQueries?: boolean;
  onSuccess?: (result: R, variables: V) => unknown;
  onError?: (error: unknown, variables: V) => unknown;
  shouldCheckAccessToken?: boolean;
  isFormData?: boolean;
}

/** Sends one write of the account kit; offline or with the session ended it sends nothing and fails. */
export async function sendPackageWrite<V, R>(params: PackageMutateParams<V, R>, variables: V, queryClient: QueryClient): Promise<R> {
  const url = resolve(params.url, variables);
  const data = params.data === undefined ? variables : resolve(params.data, variables);
  try {
    const check = await clearWrite(url, params.shouldCheckAccessToken !== false, {
      offline: "No internet connection.",
      stopped: "Access token check failed.",
    });
    const headers: AxiosRequestConfig["headers"] = { ...params.headers, ...bearerHeader(check) };
    if (params.isFormData) headers["Content-Type"] = "multipart/form-data";
    let result: R;
    try {
      result = (await apiClient.request<R>({ url, method: params.method, data, headers })).data;
    } catch (error) {
      logger.error("Mutation error:", error);
      throw error;
    }
    if (params.invalidateAllQueries) await queryClient.invalidateQueries();
    await params.onSuccess?.(result, variables);
    return result;
  } catch (error) {
    await params.onError?.(error, variables);
    throw error;
  }
}

/** The package's own write hook: no toasts, JSON or (when flagged) multipart for this request. */
export function useMutate<V = unknown, R = unknown>(
  params: PackageMutateParams<V, R>,
  options: Omit<UseMutationOptions<R, unknown, V>, "mutationFn"> = {},
) {
  return useWriteMutation((variables: V, queryClient) => sendPackageWrite(params, variables, queryClient), options);
}
