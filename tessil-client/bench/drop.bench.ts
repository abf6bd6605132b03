import { bench, describe } from "vitest";
import { Drop } from "../src/CoreComponents/CMS/drop";
import { loadDropMap, settle } from "./support/dropMap";

await loadDropMap();

describe("drop on a map of 2,000 stacks of 5 items", () => {
  let direction = 1;
  // Each sample moves the 200 selected whole stacks back or forth, closes the step and
  // lets change tracking take the batch.
  bench(
    "canvas drop of 200 selected whole stacks (target < 30 ms)",
    async () => {
      Drop({ posDiff: { x: 40 * direction, y: 20 }, zoomlevel: 2 }, { dropZone: "canvas" });
      direction = -direction;
      await settle();
    },
    { time: 0, iterations: 30, warmupIterations: 5 },
  );
});
