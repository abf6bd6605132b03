import { bench, describe } from "vitest";
import { generalStore } from "../src/stores/generalStore";
import { ensureMapContent, mapStoresReady, updateCmcsAndCmssWithLoadedMapData } from "../src/stores/mapStore";
import { actionManager } from "../src/CoreComponents/CMS/actionManager";
import { TessilAction } from "../src/CoreComponents/CMS/actions";
import { deepClone } from "../src/utils/helpers/deepClone";
import { setField } from "../src/stores/entityValues";
import { stackOf } from "./support/fixtures";

const settle = () => new Promise((resolve) => setImmediate(resolve));

await mapStoresReady;
generalStore.mapID = "bench";
updateCmcsAndCmssWithLoadedMapData("bench", {
  mapId: "bench",
  name: "Bench",
  stacks: Array.from({ length: 2000 }, (_, i) => stackOf(3, i * 300)),
});
await settle();
const stacks = ensureMapContent("bench")!.value.stacks;
for (let i = 0; i < 2000; i += 10) {
  const live = stacks[i]!;
  const before = deepClone(live);
  setField(live, "position", { ...live.position, y: live.position.y + 40 });
  actionManager.addNewActionToBuffer({ actions: [new TessilAction("STACK", "Drop", before, deepClone(live))] });
}
actionManager.createNewStepFromBuffer();
await settle();

describe("history on a map of 2,000 stacks of 3 items", () => {
  let undone = false;
  // Each sample applies the 200-record step once, undo and redo in turn, with the change
  // tracking that follows it.
  bench("undo or redo of one step of 200 stack records (target < 20 ms)", async () => {
    if (undone) actionManager.redo();
    else actionManager.undo();
    undone = !undone;
    await settle();
  });
});
