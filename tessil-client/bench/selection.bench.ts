import { bench, describe } from "vitest";
import { generalStore } from "../src/stores/generalStore";
import { mapStoresReady, updateCmcsAndCmssWithLoadedMapData, getSelectedIDs } from "../src/stores/mapStore";
import { selectedContentsStore } from "../src/stores/selectionStore";
import type { AreaData } from "../src/stores/types";
import { stackOf } from "./support/fixtures";
import { area } from "../src/test/mapFixture";

await mapStoresReady;
generalStore.mapID = "bench";

// 100 stacks of 10 notes, every fifth stack in one of 20 areas.
const stacks = Array.from({ length: 100 }, (_, i) => ({ ...stackOf(10, i * 300), stackId: `stack_${i}` }));
const areas: AreaData[] = Array.from({ length: 20 }, (_, a) => ({
  ...area(`area_${a}`, { x: a * 1500, width: 1500, height: 900, stacks: stacks.slice(a * 5, a * 5 + 5).map((s) => s.stackId) }),
  isAreaAndStack: false,
  lastInteraction: new Date(),
}));
updateCmcsAndCmssWithLoadedMapData("bench", { mapId: "bench", name: "Bench", stacks, areas });
await new Promise((resolve) => setImmediate(resolve));

describe("selection", () => {
  bench("select 3,000 notes one by one, then list the selection (target < 50 ms)", () => {
    selectedContentsStore.unselect();
    for (let i = 0; i < 3000; i++) {
      selectedContentsStore.select({ contentID: `item_${i}`, type: "Note", parentType: "STACK", parentID: `stack_${i % 100}` }, false);
    }
    getSelectedIDs();
  });

  bench(
    "cluster 1,000 selected notes in 100 stacks and 20 areas (target < 20 ms)",
    () => {
      selectedContentsStore.extractSelectedObject();
    },
    {
      setup: () => {
        selectedContentsStore.unselect();
        for (const stack of stacks) {
          for (const item of stack.items) {
            selectedContentsStore.select({ contentID: item.itemId, type: "Note", parentType: "STACK", parentID: stack.stackId }, false);
          }
        }
        for (const area of areas) {
          selectedContentsStore.select({ contentID: area.areaId, type: "Area", parentType: "AREA", parentID: area.areaId }, false);
        }
      },
    },
  );
});
