import { describe, expect, it } from "vitest";
import { getQueryOptions, getQueryPolicyRow, QUERY_CONFIG } from "./queryConfig";
import { QUERYCLIENT } from "./queryClient";

describe("query policy per key", () => {
  it.each([
    [["folder-structure"], "folder-structure"],
    [["user-style"], "user"],
    [["user-settings"], "user"],
    [["template-snippet"], "template-snippet"],
    [["searchResult", "my user notes"], "user"],
    [["searchResult", "my folder notes"], "folder"],
    [["searchResult", "plain"], "searchResult"],
    [["websiteMetaData", "https://x.com/user/1"], "user"],
    [["websiteMetaData", "https://x.com/a"], "websiteMetaData"],
    [["lastSyncAndLastInteraction", "m1"], "lastSync"],
    [["MapFromBackend", "m1"], "MapFromBackend"],
    [["MapShotSequence", "s1"], "MapShotSequence"],
  ])("%j takes the row %s", (key, row) => {
    expect(getQueryPolicyRow(key).name).toBe(row);
  });

  it("has seventeen rows with the fallback, in minutes turned into milliseconds", () => {
    expect(QUERY_CONFIG).toHaveLength(16);
    expect(getQueryOptions(["folder-structure"])).toEqual({
      staleTime: 30 * 60_000,
      gcTime: 24 * 60 * 60_000,
      refetchOnMount: false,
      refetchOnWindowFocus: false,
    });
    expect(getQueryOptions(["websiteMetaData", "a"])).toMatchObject({ staleTime: 3 * 60_000, retry: 3 });
    expect(getQueryOptions(["user-style"])).toMatchObject({ staleTime: 0, refetchOnMount: "always" });
    expect(getQueryOptions(["template-snippet"])).toEqual({ staleTime: Infinity, gcTime: Infinity, refetchOnMount: false, refetchOnWindowFocus: false });
  });

  it("gives every read the cache's defaults", () => {
    const queries = QUERYCLIENT.getDefaultOptions().queries!;
    const delay = queries.retryDelay as (attempt: number) => number;
    expect([0, 1, 2, 10].map((attempt) => delay(attempt))).toEqual([1000, 2000, 4000, 30_000]);
    expect(queries).toMatchObject({
      retry: 3,
      refetchOnMount: "always",
      refetchOnWindowFocus: false,
      refetchOnReconnect: "always",
      gcTime: 3_600_000,
      staleTime: 300_000,
      networkMode: "online",
    });
  });
});
