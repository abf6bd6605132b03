import { QueryClient } from "@tanstack/react-query";

const HOUR = 3_600_000;

/** The window's one query cache. Writes are not retried. */
export const QUERYCLIENT = new QueryClient({
  defaultOptions: {
    queries: {
      retry: 3,
      retryDelay: (attempt) => Math.min(1000 * 2 ** attempt, 30_000),
      refetchOnMount: "always",
      refetchOnWindowFocus: false,
      refetchOnReconnect: "always",
      gcTime: HOUR,
      staleTime: 5 * 60_000,
      networkMode: "online",
    },
    mutations: { retry: false },
  },
});
