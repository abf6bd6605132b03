import { useMutation, useQueryClient, type QueryClient, type UseMutationOptions } from "@tanstack/react-query";

/**
 * The mutation hook every write hook is built on. Writes check the network and the session
 * themselves and fail at once, so the query library must neither retry them nor hold them
 * until the network returns.
 */
export function useWriteMutation<V, R>(
  write: (variables: V, queryClient: QueryClient) => Promise<R>,
  options: Omit<UseMutationOptions<R, unknown, V>, "mutationFn"> = {},
) {
  const queryClient = useQueryClient();
  return useMutation<R, unknown, V>({
    retry: false,
    ...options,
    networkMode: "always",
    mutationFn: (variables) => write(variables, queryClient),
  });
}
