import { bench, describe } from "vitest";
import { proxy } from "valtio";
import { deepClone } from "../src/utils/helpers/deepClone";
import { stackOf } from "./support/fixtures";

describe("deepClone", () => {
  const stack = stackOf(100);
  const live = proxy({ stack: stackOf(100) });

  bench("stack of 100 styled notes with 3-paragraph documents (target < 1 ms)", () => {
    deepClone(stack);
  });
  bench("the same stack inside a store proxy (target < 1 ms)", () => {
    deepClone(live.stack);
  });
  let x = 0;
  bench("the store stack right after an edit of one note (target < 1 ms)", () => {
    live.stack.items[50]!.position.x = ++x;
    deepClone(live.stack);
  });
});
