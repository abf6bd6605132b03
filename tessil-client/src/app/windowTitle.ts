import { logger, RUNNING_IN_HOST } from "quillo-common-components";
import { setWindowTitle } from "../utils/host/services";

/** The values a title chain may carry; any other key is ignored. */
export interface TitleChain {
  name?: string;
  icon?: string;
  iconType?: string;
}

const CHAIN_KEYS = new Set<keyof TitleChain>(["name", "icon", "iconType"]);
export const DEFAULT_WINDOW_TITLE = "Tessil";

function decode(value: string): string {
  try {
    return decodeURIComponent(value);
  } catch {
    return value; // not valid percent-encoding: kept as written
  }
}

/**
 * Reads the title chain ("?name=…?icon=…?iconType=…", pairs joined by "?" rather than "&")
 * from an address or its query part. The first piece of a full address is its path, which
 * holds no "=" and so yields nothing.
 */
export function getURLSearchQuery(address: string): TitleChain {
  const chain: TitleChain = {};
  const rest = address.startsWith("?") ? address.slice(1) : address;
  for (const piece of rest.split("?")) {
    const equals = piece.indexOf("=");
    if (equals < 0) continue;
    const key = piece.slice(0, equals);
    if (!CHAIN_KEYS.has(key as keyof TitleChain)) continue;
    const end = piece.indexOf("=", equals + 1);
    chain[key as keyof TitleChain] = decode(piece.slice(equals + 1, end < 0 ? undefined : end));
  }
  return chain;
}

/** The window title an address asks for: the name, an emoji icon directly in front. */
export function windowTitleFor(address: string): string {
  const { name, icon, iconType } = getURLSearchQuery(address);
  const title = name || DEFAULT_WINDOW_TITLE;
  return iconType === "emoji" && icon ? `${icon}${title}` : title;
}

/** Sets this window's title from the address's chain; the host's answer is not awaited. */
export function setWindowTitleFromAddress(address: string): void {
  const title = windowTitleFor(address);
  if (RUNNING_IN_HOST) {
    setWindowTitle(title).catch((error: unknown) => logger.error("Failed to set the window title:", error));
  } else {
    document.title = title;
  }
}
