import { describe, expect, it } from "vitest";
import type { ContextMenuContext } from "../../stores/types";
import { routeContextMenu } from "./ContextMenuManager";
import { LargeItemsCM } from "./LargeItemsCM";
import { MapItemsCM } from "./MapItemsCM";
import { MapShotItemsCM } from "./MapShotItemsCM";
import { QuickAccessItemsCM } from "./QuickAccessItemsCM";
import { SequenceItemsCM } from "./SequenceItemsCM";

const canvasItem = { type: "item", items: [] };
const folder = { id: "folder_1", name: "Folder" };

describe("routeContextMenu", () => {
  it.each([
    ["largeItem", folder, false, LargeItemsCM, "largeItem"],
    ["quickAccess", folder, false, QuickAccessItemsCM, "quickAccess"],
    ["mapshotItem", {}, false, MapShotItemsCM, "mapshotItem"],
    ["sequenceItem", {}, false, SequenceItemsCM, "sequenceItem"],
    ["selectedItems", canvasItem, false, MapItemsCM, "map"],
    ["nothingSelected", canvasItem, false, MapItemsCM, "map"],
    ["customComponent", canvasItem, true, MapShotItemsCM, "custom"],
    ["customComponent", canvasItem, false, MapItemsCM, "map"],
    ["customComponent", folder, false, LargeItemsCM, "custom"],
    ["customComponent", undefined, false, LargeItemsCM, "custom"],
  ] as const)("%s with %o (mapshot dialog %s)", (context, item, dialog, Menu, key) => {
    expect(routeContextMenu(context, item, dialog)).toEqual({ Menu, key });
  });

  it.each([undefined, "openMenu", "somethingElse"])("%s draws nothing", (context) => {
    expect(routeContextMenu(context as ContextMenuContext | undefined, canvasItem, false)).toBeNull();
  });

  it("a picker replacing a card or mapshot menu is built anew; the canvas menu's two contexts are one", () => {
    expect(routeContextMenu("largeItem", folder, false)!.key).not.toBe(routeContextMenu("customComponent", folder, false)!.key);
    expect(routeContextMenu("mapshotItem", {}, false)!.key).not.toBe(routeContextMenu("customComponent", {}, true)!.key);
    expect(routeContextMenu("selectedItems", canvasItem, false)!.key).toBe(routeContextMenu("nothingSelected", canvasItem, false)!.key);
  });
});
