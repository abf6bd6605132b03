// @vitest-environment happy-dom
import { afterEach, describe, expect, it } from "vitest";
import { cleanup, render } from "@testing-library/react";
import { ContentLayerChildren } from "../ContentLayerChildren";
import { generalStore } from "../../../stores/generalStore";
import { mapStoresReady, updateCmcsAndCmssWithLoadedMapData } from "../../../stores/mapStore";
import { addItemToSelected } from "../../../stores/selectionShims";
import { area, note, preview, stack } from "../../../test/mapFixture";
import { DragAndDropContext } from "../../../test/dragAndDrop";

afterEach(() => cleanup());

describe("the content layer's renderers", () => {
  it("draw stacks, previews and areas in that order, keyed by identifier and told their selection", async () => {
    await mapStoresReady;
    updateCmcsAndCmssWithLoadedMapData("r", {
      mapId: "r",
      name: "r",
      stacks: [stack("stack_1", [note("item_1"), note("item_2")]), stack("stack_2", [note("item_3")], 0, 0, "area_1")],
      areas: [area("area_1", { stacks: ["stack_2"] })],
      previews: [preview("preview_1")],
      connections: [],
    });
    generalStore.mapID = "r";
    addItemToSelected({ contentID: "item_2", type: "Note", parentType: "STACK", parentID: "stack_1" }, "r");
    const { container } = render(<ContentLayerChildren mapId="r" />, { wrapper: DragAndDropContext });
    // The entities' own elements: stack roots, items, and the previews' and areas' bodies.
    const order = [...container.querySelectorAll(".stack-root[id], [data-parentid][id], .MAPNODE[id]")].map((element) => element.id);
    expect(order).toEqual(["stack_1", "item_1", "item_2", "stack_2", "item_3", "preview_1", "area_1"]);
    expect(container.querySelector("#item_2")!.getAttribute("aria-selected")).toBe("true");
    expect(container.querySelector("#item_3")!.getAttribute("data-encompassing-area")).toBe("area_1");
  });

  it("draw nothing for a map without a content record", () => {
    const { container } = render(<ContentLayerChildren mapId="missing" />, { wrapper: DragAndDropContext });
    expect(container.querySelectorAll("[id]")).toHaveLength(0);
  });
});
