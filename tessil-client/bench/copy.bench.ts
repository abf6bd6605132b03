import { bench, describe } from "vitest";
import { Drop } from "../src/CoreComponents/CMS/drop";
import { actionManager } from "../src/CoreComponents/CMS/actionManager";
import { BENCH_MAP, loadDropMap, selectWholeStacks, settle } from "./support/dropMap";
import { confirmSaved, flushPendingChanges, takePendingForSave } from "../src/utils/mapStoreFN/trackingChanges";
import { flushMapStores } from "../src/stores/mapStore";

const { selected } = await loadDropMap({ connections: true });

// The clock stops while a sample puts the map back as it was, so each sample times only
// its copy.
let paused = 0;
const now = () => performance.now() - paused;

describe("copy on a map of 2,000 stacks of 5 items", () => {
  // Each sample copies the 200 selected stacks and their 100 connections, closes the step
  // and lets change tracking take the batch; then, off the clock, undoes the copy, selects
  // the sources again and clears what change tracking holds, so every sample starts from
  // the same map.
  bench(
    "copy drop of 200 whole stacks with 100 connections (target < 30 ms)",
    async () => {
      Drop({ posDiff: { x: 40, y: 20 }, zoomlevel: 2 }, { dropZone: "canvas" }, true);
      await settle();
      const resetStart = performance.now();
      actionManager.undo();
      selectWholeStacks(selected);
      await settle();
      await confirmSaved(BENCH_MAP, takePendingForSave(BENCH_MAP));
      await Promise.all([flushMapStores(), flushPendingChanges()]);
      await settle();
      paused += performance.now() - resetStart;
    },
    { time: 0, iterations: 40, warmupIterations: 15, now },
  );
});
