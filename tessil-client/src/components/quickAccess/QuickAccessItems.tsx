import type { QuickAccessData } from "./useQuickAccessData";

export interface QuickAccessItemsProps {
  kind: "folders" | "maps";
  items: QuickAccessData["folders"] | QuickAccessData["maps"];
  onSelect: QuickAccessData["handleSelection"];
  loading: boolean;
}

/** The rows of one quick-access list; the quick-access module fills this in. */
export function QuickAccessItems(_props: QuickAccessItemsProps) {
  return null;
}
