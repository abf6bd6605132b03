import type { QueryClient } from "@tanstack/react-query";
import { apiClient, type UserRecord } from "quillo-common-components";
import { QUERYCLIENT } from "./queryClient";
import { QUERYKEYS } from "./queryKeys";

/**
 * The map route's reads: through the cache, never stale, without a token check of their own
 * (the client's bearer interceptor refreshes an expired token). A failure gives null.
 */
async function loaderRead<T>(key: string, endpoint: string, queryClient: QueryClient): Promise<T | null> {
  try {
    return await queryClient.fetchQuery({
      queryKey: [key],
      queryFn: async () => (await apiClient.get<{ data?: T }>(endpoint)).data?.data ?? null,
      staleTime: Infinity,
      retry: false,
    });
  } catch {
    return null;
  }
}

export const loadUserStyles = (queryClient: QueryClient = QUERYCLIENT) => loaderRead<unknown>(QUERYKEYS.STYLE, "/api/user/globalStyle", queryClient);
export const loadUserTemplateAndSnippets = (queryClient: QueryClient = QUERYCLIENT) =>
  loaderRead<unknown>(QUERYKEYS.TEMPLATEANDSNIPPET, "/api/templateAndSnippet", queryClient);
export const loaderUserProperties = (queryClient: QueryClient = QUERYCLIENT) => loaderRead<UserRecord>(QUERYKEYS.USER, "/api/user", queryClient);
