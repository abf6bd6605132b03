import { describe, expect, it } from "vitest";
import { createNewItemId, extractTypeAndParentFromItemID } from "./mapStoreFN_items";
import { createNewPreviewId } from "./mapStoreFN_previews";
import { createNewStackId } from "../../CoreComponents/stacks/stackUtils";
import { createNewAreaId } from "../../CoreComponents/Areas/areaUtils";
import { getContentType } from "../../stores/mapStore";

const UUID = "[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}";

describe("identifiers", () => {
  it.each([
    ["item, default", () => createNewItemId(), new RegExp(`^item_${UUID}:STACK-Default$`)],
    ["item, area headline", () => createNewItemId("AREA", "headline"), new RegExp(`^item_${UUID}:AREA-headline$`)],
    ["stack", createNewStackId, new RegExp(`^stack_${UUID}$`)],
    ["area", createNewAreaId, new RegExp(`^area_${UUID}$`)],
    ["preview", createNewPreviewId, new RegExp(`^preview_${UUID}$`)],
  ])("%s", (_, make, pattern) => {
    const id = make();
    expect(id).toMatch(pattern);
    expect(make()).not.toBe(id);
  });

  it.each([
    [createNewItemId("AREA", "headline"), "AREA", "headline"],
    [createNewItemId("AREA", "titleNote"), "AREA", "titleNote"],
    ["item_x", "STACK", "Default"],
    ["item_x:", "STACK", "Default"],
    ["item_x:AREA", "AREA", "Default"],
    ["item_x:AREA-label:extra-parts", "AREA", "label"],
    ["", "STACK", "Default"],
  ])("extractTypeAndParentFromItemID(%j) → %s / %s", (id, parent, itemType) => {
    expect(extractTypeAndParentFromItemID(id)).toEqual({ parent, itemType });
  });

  it.each([
    ["item_1:STACK-Default", "Note"],
    ["area_1", "Area"],
    ["connection_42", "connection"],
    ["preview_1", "Preview"],
    ["stack_1", undefined],
    ["", undefined],
    ["_x", undefined],
    ["constructor_1", undefined],
    ["map-without-prefix", undefined],
  ])("getContentType(%j) → %s", (id, kind) => {
    expect(getContentType(id)).toBe(kind);
  });
});
