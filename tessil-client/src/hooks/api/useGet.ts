import { onlineManager, useQuery, type QueryKey, type UseQueryOptions } from "@tanstack/react-query";
import { apiClient, bearerHeader, checkAccessToken } from "quillo-common-components";
import { useEffect, useRef, useSyncExternalStore } from "react";
import { toast } from "sonner";
import { getQueryOptions } from "../../api/queryConfig";

export type GetOptions<T> = Omit<UseQueryOptions<T | null, unknown, T | null, QueryKey>, "queryKey" | "queryFn">;

/** Sends one read: null when the token check says stop (nothing is sent), else the answer's `data`. */
export async function fetchServiceData<T>(endpoint: string): Promise<T | null> {
  const check = await checkAccessToken();
  if (!check.continueToRequest) return null;
  const answer = await apiClient.get<{ data?: T }>(endpoint, { headers: bearerHeader(check) });
  return answer.data?.data ?? null;
}

export const useIsOnline = () => useSyncExternalStore(onlineManager.subscribe.bind(onlineManager), () => onlineManager.isOnline());

/** A cached read of the service under `key` with the key's policy; failures toast once each. */
export function useGet<T>(key: QueryKey, endpoint: string, options: GetOptions<T> = {}) {
  const online = useIsOnline();
  const query = useQuery<T | null, unknown, T | null, QueryKey>({
    ...getQueryOptions(key),
    ...options,
    queryKey: key,
    queryFn: () => fetchServiceData<T>(endpoint),
    enabled: (options.enabled ?? true) !== false && online,
  });
  const toasted = useRef(0);
  useEffect(() => {
    if (!query.isError || query.isFetching || toasted.current === query.errorUpdatedAt) return;
    toasted.current = query.errorUpdatedAt;
    toast.error(String(query.error));
  }, [query.isError, query.isFetching, query.errorUpdatedAt, query.error]);
  return query;
}
