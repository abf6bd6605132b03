import { v4 } from "uuid";

/** A random version-4 UUID in lower case; the page's own generator where it has one. */
export function newUuid(): string {
  return typeof globalThis.crypto?.randomUUID === "function" ? globalThis.crypto.randomUUID() : v4();
}
