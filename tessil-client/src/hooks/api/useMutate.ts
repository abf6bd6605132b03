import { useMutation, useQueryClient, type UseMutationOptions } from "@tanstack/react-query";
import { runWrite, type MutateParams } from "../../api/writes";

/** The program's write hook: toasts, token check, invalidation and the request's own handlers. */
export function useMutate<V = unknown, R = unknown>(
  params: MutateParams<V, R>,
  options: Omit<UseMutationOptions<R, unknown, V>, "mutationFn"> = {},
) {
  const queryClient = useQueryClient();
  return useMutation<R, unknown, V>({
    retry: false,
    ...options,
    // A write never waits for the network: offline it fails at once.
    networkMode: "always",
    mutationFn: (variables) => runWrite(params, variables, queryClient),
  });
}
