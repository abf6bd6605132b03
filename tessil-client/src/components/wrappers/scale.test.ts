import { describe, expect, it } from "vitest";
import { wrapperScale } from "./scale";

describe("scale of the scalable wrapper", () => {
  const dynamic = { scale: 1, dynamicScaling: true, scaleStep: 0.001 };
  it.each([
    [{ ...dynamic, windowWidth: 800, contentWidth: 1000 }, 0.8],
    [{ ...dynamic, windowWidth: 1200, contentWidth: 1000 }, 1],
    [{ ...dynamic, windowWidth: 100, contentWidth: 5000 }, 0.1],
    [{ ...dynamic, windowWidth: 800, contentWidth: 0 }, 1],
    [{ ...dynamic, scale: 1.15, windowWidth: 1200, contentWidth: 1000 }, 1.15],
    [{ ...dynamic, dynamicScaling: false, scale: 0.75, windowWidth: 100, contentWidth: 5000 }, 0.75],
  ])("%o gives %d", (options, expected) => {
    expect(wrapperScale(options)).toBeCloseTo(expected, 10);
  });
});
