import type { ConnectionData } from "../../stores/types";

const CONNECTION_PREFIX = "connection_";

/** 31-based string hash of the UTF-16 code units, wrapped to a signed 32-bit integer. */
export function stringHash(text: string): number {
  let h = 0;
  for (let i = 0; i < text.length; i++) h = (Math.imul(h, 31) + text.charCodeAt(i)) | 0;
  return h;
}

/**
 * The order-free identifier of a pair of nodes: "connection_" + |h(a) − h(b)|, the
 * difference taken exactly (0 to 4,294,967,295). Different pairs can share it; see
 * `connectionIdForPair`.
 */
export function generateConnectionID(from: string, to: string): string {
  return CONNECTION_PREFIX + Math.abs(stringHash(from) - stringHash(to));
}

const joins = (connection: ConnectionData, a: string, b: string): boolean => {
  const { nodeId: from } = connection.from;
  const { nodeId: to } = connection.to;
  return (from === a && to === b) || (from === b && to === a);
};

/**
 * The connection between two nodes: the one under the pair's identifier when its ends are
 * that pair (either order), else any connection whose ends are the pair.
 */
export function findConnectionBetween(
  a: string,
  b: string,
  connections: readonly ConnectionData[],
): ConnectionData | undefined {
  const id = generateConnectionID(a, b);
  return (
    connections.find((c) => c.connectionId === id && joins(c, a, b)) ??
    connections.find((c) => joins(c, a, b))
  );
}

/**
 * The identifier of the pair's connection: the one it already has, else the pair's hash
 * identifier, or, when another pair holds that, the next unused "connection_<n>" after it.
 */
export function connectionIdForPair(a: string, b: string, connections: readonly ConnectionData[]): string {
  const existing = findConnectionBetween(a, b, connections);
  if (existing) return existing.connectionId;
  const hashed = generateConnectionID(a, b);
  if (!connections.some((c) => c.connectionId === hashed)) return hashed;
  const taken = new Set(connections.map((c) => c.connectionId));
  let n = Math.abs(stringHash(a) - stringHash(b)) + 1;
  while (taken.has(CONNECTION_PREFIX + n)) n++;
  return CONNECTION_PREFIX + n;
}
