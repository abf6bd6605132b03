import { bench, describe } from "vitest";
import { makeFolderTree } from "./support/folderTree";
import { collectMaps, collectQuickAccessMaps, getMostFrequentIcons, handleGetRecentFolders, handleGetRecentMaps } from "../src/utils/folderTree";

// 10,000 maps in 1,000 folders, 6 levels deep, as a load gives them: dates as text, spread
// over a year; every third item with a library icon, some in quick access.
const tree = makeFolderTree(10_000, 1_000, 6);
let n = 0;
const vary = (item: { icon?: unknown; isInQuickAccess?: boolean; lastInteraction?: unknown }) => {
  n++;
  if (n % 3 === 0) item.icon = { name: `icon-${n % 40}`, type: "icon", color: "" };
  if (n % 11 === 0) item.isInQuickAccess = true;
  if ("lastInteraction" in item) item.lastInteraction = new Date(Date.UTC(2026, 0, 1) + ((n * 7919) % 365) * 86_400_000).toISOString();
};
const walk = (folders: NonNullable<typeof tree.root.folders>) => {
  for (const folder of folders) {
    vary(folder);
    folder.maps?.forEach(vary);
    walk(folder.subfolders ?? []);
  }
};
tree.root.maps.forEach(vary);
walk(tree.root.folders);

describe("folder-tree walks over 10,000 maps in 1,000 folders, depth 6", () => {
  bench("collectMaps (target < 20 ms)", () => void collectMaps(tree));
  bench("collectQuickAccessMaps (target < 20 ms)", () => void collectQuickAccessMaps(tree));
  bench("handleGetRecentMaps(12) (target < 20 ms)", () => void handleGetRecentMaps(tree.root, 12));
  bench("handleGetRecentFolders(12) (target < 20 ms)", () => void handleGetRecentFolders(tree.root, 12));
  bench("getMostFrequentIcons (target < 20 ms)", () => void getMostFrequentIcons(tree));
});
