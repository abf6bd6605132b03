import { describe, expect, it } from "vitest";
import { currentMapStateStore } from "../../stores/mapDocument";
import type { CurrentMapStateStore } from "../../stores/types";
import { samplePosition } from "./createItemFromPseudoPreview";

describe("where a sample note lands", () => {
  it.each([
    ["identity", "matrix(1, 0, 0, 1, 0, 0)", { x: 308 - 8, y: 216 - 16 }],
    ["zoom 2, moved", "matrix(2, 0, 0, 2, 100, 50)", { x: (308 - 100) / 2 - 8, y: (216 - 50) / 2 - 16 }],
    ["zoom 0.5, moved back", "matrix(0.5, 0, 0, 0.5, -40, 10)", { x: (308 + 40) / 0.5 - 8, y: (216 - 10) / 0.5 - 16 }],
  ])("%s", (_case, CanvasTransform, expected) => {
    currentMapStateStore.m = { canvas: { CanvasTransform } } as unknown as CurrentMapStateStore;
    expect(samplePosition({ x: 308, y: 216 }, "m")).toEqual(expected);
  });
});
