/**
 * Connection identifiers: the order-free hash of a pair of nodes, and the choice of a free
 * identifier when another pair already holds the hash.
 */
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
  return new ConnectionIds(connections).find(a, b);
}

/**
 * The identifier of the pair's connection: the one it already has, else the pair's hash
 * identifier, or, when another pair holds that, the next unused "connection_<n>" after it.
 */
export function connectionIdForPair(a: string, b: string, connections: readonly ConnectionData[]): string {
  return new ConnectionIds(connections).forPair(a, b);
}

const pairKey = (a: string, b: string): string => (a < b ? `${a}\u0000${b}` : `${b}\u0000${a}`);

/**
 * `connectionIdForPair` over a list indexed once, for choosing many identifiers in a row
 * (the copies of a cluster): each connection made is added, so the next choice sees it.
 */
export class ConnectionIds {
  private readonly byId = new Map<string, ConnectionData[]>();
  /** The first connection of each pair of nodes, in list order. */
  private readonly byPair = new Map<string, ConnectionData>();

  constructor(connections: readonly ConnectionData[]) {
    for (const connection of connections) this.add(connection);
  }

  add(connection: ConnectionData): void {
    const { connectionId } = connection;
    const holders = this.byId.get(connectionId);
    if (holders) holders.push(connection);
    else this.byId.set(connectionId, [connection]);
    const key = pairKey(connection.from.nodeId, connection.to.nodeId);
    if (!this.byPair.has(key)) this.byPair.set(key, connection);
  }

  /** `findConnectionBetween` over the indexed list. */
  find(a: string, b: string): ConnectionData | undefined {
    return this.byId.get(generateConnectionID(a, b))?.find((c) => joins(c, a, b)) ?? this.byPair.get(pairKey(a, b));
  }

  forPair(a: string, b: string): string {
    const existing = this.find(a, b);
    if (existing) return existing.connectionId;
    const hashed = generateConnectionID(a, b);
    if (!this.byId.has(hashed)) return hashed;
    let n = Math.abs(stringHash(a) - stringHash(b)) + 1;
    while (this.byId.has(CONNECTION_PREFIX + n)) n++;
    return CONNECTION_PREFIX + n;
  }
}
