import { describe, expect, it } from "vitest";
import { nextDialogFocus, type DialogKey, type DialogNode } from "./dialogKeys";

const title = { recentCount: 3, step: "titleInput" as const };
const icons = { recentCount: 3, step: "iconOrEmojiSelection" as const };
const noTree = { recentCount: 0, step: "titleInput" as const };

describe("the new-map dialog's keys", () => {
  it.each<[DialogNode, DialogKey, typeof title | typeof icons | typeof noTree, DialogNode | null]>([
    ["title", "ArrowDown", title, "search"],
    ["title", "Tab", title, "search"],
    ["control", "ArrowDown", title, "search"],
    ["strip", "ArrowDown", icons, "search"],
    ["search", "Tab", title, "recent-0"],
    ["search", "ArrowDown", title, "recent-0"],
    ["search", "ArrowUp", title, "title"],
    ["search", "Shift+Tab", title, "confirm"],
    ["recent-0", "ArrowUp", title, "search"],
    ["recent-1", "ArrowUp", title, "recent-0"],
    ["recent-0", "ArrowDown", title, "recent-1"],
    ["recent-2", "ArrowDown", title, "control"],
    ["recent-1", "Shift+Tab", title, "search"],
    ["recent-1", "Tab", title, null],
    ["confirm", "Tab", title, "search"],
    ["confirm", "Shift+Tab", title, "title"],
    ["confirm", "Shift+Tab", icons, "showMore"],
    ["showMore", "Tab", icons, "confirm"],
    ["showMore", "Shift+Tab", icons, "strip"],
    ["strip", "Tab", icons, "showMore"],
    ["title", "ArrowUp", title, null],
    // Before the tree has loaded there are no recent maps: the graph skips them.
    ["search", "ArrowDown", noTree, "control"],
    ["search", "Tab", noTree, "control"],
  ])("%s + %s (%j) → %s", (from, key, context, to) => {
    expect(nextDialogFocus(from, key, context)).toBe(to);
  });
});
