import type { QueryKey } from "@tanstack/react-query";

export interface QueryPolicy {
  staleTime: number;
  gcTime: number;
  refetchOnMount: boolean | "always";
  refetchOnWindowFocus: boolean;
  retry?: number;
}

export interface QueryPolicyRow extends QueryPolicy {
  name: string;
}

const MINUTE = 60_000;
const row = (
  name: string,
  staleMinutes: number,
  gcMinutes: number,
  refetchOnMount: QueryPolicy["refetchOnMount"],
  refetchOnWindowFocus: boolean,
  retry?: number,
): QueryPolicyRow => ({
  name,
  staleTime: staleMinutes * MINUTE,
  gcTime: gcMinutes * MINUTE,
  refetchOnMount,
  refetchOnWindowFocus,
  ...(retry === undefined ? {} : { retry }),
});

/**
 * Policy per key, tried in order: the first row whose name occurs in the key's JSON text wins
 * (so any key mentioning "user" is fetched again at every new user).
 */
export const QUERY_CONFIG: readonly QueryPolicyRow[] = [
  row("folder-structure", 30, 24 * 60, false, false),
  row("user", 0, 5, "always", false),
  row("websiteMetaData", 3, 5, false, false, 3),
  row("lastSync", 2, 5, true, true),
  row("All maps", 0, 5, true, true),
  row("MapFromBackend", 0, 5, false, false),
  row("All folders", 0, 5, false, false),
  row("folder", 0, 5, true, true),
  row("FullStackObjectsBE", 0, 5, true, true),
  row("searchResult", 0, 5, false, false),
  row("My General Style Shortcuts", 0, 5, false, false),
  row("MapShots", 0, 5, false, false),
  row("mapShotSequences", 0, 5, false, false),
  row("MapShotSequence", 0, 5, false, false),
  row("templatesAndSnippets", 0, 5, false, false),
  // The map page's loader fills the list; only the list's own writes reload it.
  row("template-snippet", Infinity, Infinity, false, false),
];

export const FALLBACK_QUERY_POLICY: QueryPolicyRow = row("fallback", 0, 5, true, true);

/** The policy row of a key (its name included, for logs and tests). */
export function getQueryPolicyRow(key: QueryKey): QueryPolicyRow {
  const text = JSON.stringify(key);
  return QUERY_CONFIG.find((candidate) => text.includes(candidate.name)) ?? FALLBACK_QUERY_POLICY;
}

/** The cache options of a key's policy row. */
export function getQueryOptions(key: QueryKey): QueryPolicy {
  const { name: _name, ...policy } = getQueryPolicyRow(key);
  return policy;
}
