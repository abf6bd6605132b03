import type { folderMapCreationFlow } from "../creation/folderMapCreationFlow";

/** The focusable parts of the new-map dialog. */
export type DialogNode = "title" | "control" | "confirm" | "showMore" | "strip" | "search" | `recent-${number}`;
export type DialogKey = "ArrowDown" | "ArrowUp" | "Tab" | "Shift+Tab";

export interface DialogKeyContext {
  /** How many recent maps are listed (none before the tree has loaded). */
  recentCount: number;
  step: folderMapCreationFlow;
}

const recent = (index: number): DialogNode => `recent-${index}`;
const recentIndex = (node: DialogNode) => (node.startsWith("recent-") ? Number(node.slice("recent-".length)) : -1);
const inCreationControl = (node: DialogNode) => node === "title" || node === "control" || node === "confirm" || node === "showMore" || node === "strip";

/** Where a key moves the focus from `from`; null leaves the key to the browser and the control. */
export function nextDialogFocus(from: DialogNode, key: DialogKey, { recentCount, step }: DialogKeyContext): DialogNode | null {
  const firstBelowSearch = recentCount > 0 ? recent(0) : "control";
  if (from === "search") {
    if (key === "Tab" || key === "ArrowDown") return firstBelowSearch;
    if (key === "ArrowUp") return "title";
    return "confirm";
  }
  const index = recentIndex(from);
  if (index >= 0) {
    if (key === "ArrowUp") return index === 0 ? "search" : recent(index - 1);
    if (key === "ArrowDown") return index + 1 < recentCount ? recent(index + 1) : "control";
    if (key === "Shift+Tab") return "search";
    return null;
  }
  if (from === "confirm" && key === "Shift+Tab") return step === "titleInput" ? "title" : "showMore";
  if (from === "showMore" && key === "Tab") return "confirm";
  if (from === "showMore" && key === "Shift+Tab") return "strip";
  if (from === "strip" && key === "Tab") return "showMore";
  if (inCreationControl(from) && (key === "Tab" || key === "ArrowDown")) return "search";
  return null;
}
