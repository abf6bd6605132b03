import { describe, expect, it } from "vitest";
import { placeMenu } from "./placement";

const at = (x: number, y: number, width = 1200, height = 800, scrollX = 0, scrollY = 0) => placeMenu({ x, y, width, height, scrollX, scrollY });

describe("placeMenu", () => {
  it.each([
    ["room on both sides", at(300, 200), { left: 300, top: 200, scrollBy: 0 }],
    ["100 px from the right edge opens to the left", at(1100, 200), { left: 950, top: 200, scrollBy: 0 }],
    ["100 px from the bottom opens upwards", at(300, 700), { left: 300, top: 500, scrollBy: 0 }],
    ["near the right edge of a narrow window is pushed inside", at(100, 200, 200), { left: 50, top: 200, scrollBy: 0 }],
    ["short window: top 100 and a 200 px scroll", at(300, 150, 1200, 300), { left: 300, top: 100, scrollBy: 200 }],
    ["scroll offsets are added", at(300, 200, 1200, 800, 40, 70), { left: 340, top: 270, scrollBy: 0 }],
    ["scroll offsets read before the scroll", at(300, 150, 1200, 300, 0, 30), { left: 300, top: 130, scrollBy: 200 }],
    ["everything 0", at(0, 0, 1200, 800), { left: 0, top: 0, scrollBy: 0 }],
  ])("%s", (_name, placed, expected) => expect(placed).toEqual(expected));
});
