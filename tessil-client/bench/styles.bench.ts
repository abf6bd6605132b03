import { bench, describe } from "vitest";
import { actionManager } from "../src/CoreComponents/CMS/actionManager";
import { BENCH_MAP, loadDropMap, selectWholeStacks, settle } from "./support/dropMap";
import { confirmSaved, flushPendingChanges, takePendingForSave } from "../src/utils/mapStoreFN/trackingChanges";
import { flushMapStores } from "../src/stores/mapStore";
import { itemStyleOperations } from "../src/utils/mapStoreFN/mapStoreFN_styles";

const { stacks } = await loadDropMap();
// 500 selected notes: every note of every twentieth stack.
const selected = stacks.filter((_, i) => i % 20 === 0);
selectWholeStacks(selected);
await settle();
const operations = itemStyleOperations(BENCH_MAP, () => {});

// The clock stops while a sample puts the map back as it was, so each sample times only its
// operation and change tracking's take of it.
let paused = 0;
const now = () => performance.now() - paused;

async function putBack(): Promise<void> {
  const resetStart = performance.now();
  actionManager.undo();
  selectWholeStacks(selected);
  await settle();
  await confirmSaved(BENCH_MAP, takePendingForSave(BENCH_MAP));
  await Promise.all([flushMapStores(), flushPendingChanges()]);
  await settle();
  paused += performance.now() - resetStart;
}

describe("styling 500 selected notes on a map of 2,000 stacks of 5 items", () => {
  bench(
    "one style operation (fade) as one history step (target < 50 ms)",
    async () => {
      operations.applyFade();
      await settle();
      await putBack();
    },
    { time: 0, iterations: 40, warmupIterations: 10, now },
  );

  bench(
    "one indentation step, each note from its own level (target < 50 ms)",
    async () => {
      operations.forwardIndentation();
      await settle();
      await putBack();
    },
    { time: 0, iterations: 40, warmupIterations: 10, now },
  );
});
