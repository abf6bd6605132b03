import type { UseMutationOptions } from "@tanstack/react-query";
import { useWriteMutation } from "quillo-common-components";
import { runWrite, type MutateParams } from "../../api/writes";

/** The program's write hook: toasts, token check, invalidation and the request's own handlers. */
export function useMutate<V = unknown, R = unknown>(
  params: MutateParams<V, R>,
  options: Omit<UseMutationOptions<R, unknown, V>, "mutationFn"> = {},
) {
  return useWriteMutation((variables: V, queryClient) => runWrite(params, variables, queryClient), options);
}
