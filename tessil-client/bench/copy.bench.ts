import { bench, describe } from "vitest";
import { Drop } from "../src/CoreComponents/CMS/drop";
import { loadDropMap, settle } from "./support/dropMap";

// The clock stops while a sample loads its map, so each sample times only its copy.
let paused = 0;
const now = () => performance.now() - paused;

describe("copy on a map of 2,000 stacks of 5 items", () => {
  // Each sample loads a fresh map (a copy selects its copies, so the map and the selection
  // would otherwise grow sample by sample), copies the 200 selected stacks and their 100
  // connections, closes the step and lets change tracking take the batch.
  bench(
    "copy drop of 200 whole stacks with 100 connections (target < 30 ms)",
    async () => {
      const loadStart = performance.now();
      await loadDropMap({ connections: true });
      paused += performance.now() - loadStart;
      Drop({ posDiff: { x: 40, y: 20 }, zoomlevel: 2 }, { dropZone: "canvas" }, true);
      await settle();
    },
    { time: 0, iterations: 10, warmupIterations: 2, now },
  );
});
