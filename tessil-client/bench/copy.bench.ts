import { bench, describe } from "vitest";
import { generalStore } from "../src/stores/generalStore";
import { mapStoresReady, updateCmcsAndCmssWithLoadedMapData } from "../src/stores/mapStore";
import { selectedContentsStore } from "../src/stores/selectionStore";
import type { ConnectionData } from "../src/stores/types";
import { Drop } from "../src/CoreComponents/CMS/drop";
import { stackOf } from "./support/fixtures";

const settle = () => new Promise((resolve) => setImmediate(resolve));

await mapStoresReady;
generalStore.mapID = "bench";
const stacks = Array.from({ length: 2000 }, (_, i) => stackOf(5, i * 300));
const selected = stacks.filter((_, i) => i % 10 === 0);
// 100 connections, each between the first notes of two selected stacks
const connections: ConnectionData[] = Array.from({ length: 100 }, (_, i) => {
  const [a, b] = [selected[2 * i]!, selected[2 * i + 1]!];
  const id = `connection_${i}`;
  a.items[0]!.connections!.push(id);
  b.items[0]!.connections!.push(id);
  return {
    connectionId: id,
    name: "CONNECTION",
    type: "line",
    from: { nodeId: a.items[0]!.itemId, parentID: a.stackId, nodeType: "STACK" },
    to: { nodeId: b.items[0]!.itemId, parentID: b.stackId, nodeType: "STACK" },
    lastInteraction: new Date(),
  };
});
updateCmcsAndCmssWithLoadedMapData("bench", { mapId: "bench", name: "Bench", stacks, connections });
for (const stack of selected) {
  for (const item of stack.items) {
    selectedContentsStore.select({ contentID: item.itemId, type: "Note", parentType: "STACK", parentID: stack.stackId }, false);
  }
}
await settle();

describe("copy on a map of 2,000 stacks of 5 items", () => {
  // Each sample copies the 200 selected stacks and their 100 connections, closes the step
  // and lets change tracking take the batch. A copy selects its copies, so the next sample
  // copies the same shape again; the map grows by 200 stacks a sample (12 samples).
  bench(
    "copy drop of 200 whole stacks with 100 connections (target < 30 ms)",
    async () => {
      Drop({ posDiff: { x: 40, y: 20 }, zoomlevel: 2 }, { dropZone: "canvas" }, true);
      await settle();
    },
    { time: 0, iterations: 10, warmupIterations: 2 },
  );
});
