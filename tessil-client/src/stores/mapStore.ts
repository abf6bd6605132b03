/** The per-map stores and the operations other parts call on them. */
import { cSelectedContentType } from "./constants";
import type { OS, Telements } from "./types";

/** The selection kind of an identifier, from its prefix; nothing for a stack or unknown text. */
export function getContentType(id: string): Telements | undefined {
  const underscore = id.indexOf("_");
  if (underscore <= 0) return undefined;
  const prefix = id.slice(0, underscore);
  return Object.hasOwn(cSelectedContentType, prefix) ? cSelectedContentType[prefix] : undefined;
}

/** The operating system named by a user-agent text; "Windows" when none matches. */
export function getOSType(userAgent: string | undefined): OS {
  const agent = userAgent ?? "";
  if (agent.includes("Win")) return "Windows";
  if (agent.includes("Mac")) return "MacOS";
  if (agent.includes("X11")) return "UNIX";
  if (agent.includes("Linux")) return "Linux";
  return "Windows";
}
