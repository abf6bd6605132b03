/**
 * Page addresses of dashboard cards and crumbs. The title chain after the path tells the
 * route's loader the window title ("?name=…?icon=…?iconType=…", each value percent-encoded).
 */
import type { IconType } from "../../stores/types";

/** The name as the chain carries it: no surrounding blanks, every run of white space one "-". */
export const hyphenateName = (name: string | undefined): string => (name ?? "").trim().replace(/\s+/g, "-");

/** The chain of a name and, when given, its icon. */
export function titleChain(name: string, icon?: IconType | null): string {
  let chain = `?name=${encodeURIComponent(name)}`;
  if (icon) chain += `?icon=${encodeURIComponent(icon.name ?? "")}?iconType=${encodeURIComponent(icon.type ?? "")}`;
  return chain;
}

export const ROOT_PSEUDO_FOLDER_ID = "Root-folder";

export type CardKind = "folder" | "map";

/** The bare page of a card: the map's, or the folder's ("/dashboard" for the root pseudo-folder). */
export function cardPath(kind: CardKind, id: string): string {
  if (kind === "map") return `/map/${id}`;
  return id === ROOT_PSEUDO_FOLDER_ID ? "/dashboard" : `/dashboard/folder/${id}`;
}

/** Where a plain click on a card goes: its page with the hyphenated name and its icon. */
export function cardAddress(kind: CardKind, id: string, item: { name?: string; icon?: IconType | null }): string {
  const path = cardPath(kind, id);
  return path === "/dashboard" ? path : path + titleChain(hyphenateName(item.name), item.icon);
}
