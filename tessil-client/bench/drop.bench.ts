import { bench, describe } from "vitest";
import { generalStore } from "../src/stores/generalStore";
import { mapStoresReady, updateCmcsAndCmssWithLoadedMapData } from "../src/stores/mapStore";
import { selectedContentsStore } from "../src/stores/selectionStore";
import { Drop } from "../src/CoreComponents/CMS/drop";
import { stackOf } from "./support/fixtures";

const settle = () => new Promise((resolve) => setImmediate(resolve));

await mapStoresReady;
generalStore.mapID = "bench";
const stacks = Array.from({ length: 2000 }, (_, i) => stackOf(5, i * 300));
updateCmcsAndCmssWithLoadedMapData("bench", { mapId: "bench", name: "Bench", stacks });
for (const stack of stacks.filter((_, i) => i % 10 === 0)) {
  for (const item of stack.items) {
    selectedContentsStore.select({ contentID: item.itemId, type: "Note", parentType: "STACK", parentID: stack.stackId }, false);
  }
}
await settle();

describe("drop on a map of 2,000 stacks of 5 items", () => {
  let direction = 1;
  // Each sample moves the 200 selected whole stacks, closes the step and lets change
  // tracking take the batch.
  bench("canvas drop of 200 selected whole stacks (target < 30 ms)", async () => {
    Drop({ posDiff: { x: 40 * direction, y: 20 }, zoomlevel: 2 }, { dropZone: "canvas" });
    direction = -direction;
    await settle();
  });
});
