import { describe, expect, it } from "vitest";
import { getNormalizedCoordinates } from "../Canvas/viewport";
import { arrowHeads, extractPathPoints, getIntersectionPoint, getSvgConnection } from "./geometry";

const box = (left: number, top: number, width: number, height: number) => ({
  getBoundingClientRect: () => ({ left, top, width, height }) as DOMRect,
});

describe("getSvgConnection", () => {
  it("runs a line between side-by-side nodes from edge to edge at their centre height", () => {
    // from: 100 × 50 at (0, 0); to: 100 × 50 at (300, 0); the edges are 200 apart.
    const drawn = getSvgConnection(box(0, 0, 100, 50), box(300, 0, 100, 50), 1, getNormalizedCoordinates, "matrix(1, 0, 0, 1, 0, 0)");
    expect(drawn).toEqual({
      path: "M3,0 L197,0",
      containerStyle: {
        position: "absolute",
        left: "100px",
        top: "25px",
        width: "200px",
        height: "8px",
        transform: "rotate(0deg)",
        transformOrigin: "0 0",
        overflow: "visible",
        pointerEvents: "none",
        zIndex: -1,
      },
      arrowPoints: "-6,0 3,4 3,-4",
    });
  });

  it.each([
    // transform, scale: world point of the `from` edge, world length, container height
    ["matrix(0.1, 0, 0, 0.1, 0, 0)", 0.1, [1000, 250, 2000, 20]],
    ["matrix(0.25, 0, 0, 0.25, 0, 0)", 0.25, [400, 100, 800, 8]],
    ["matrix(2, 0, 0, 2, 50, 10)", 2, [25, 7.5, 100, 8]],
    ["not a matrix", 1, [100, 25, 200, 8]],
  ])("places the container in world units through %s", (transform, z, [left, top, width, height]) => {
    const style = getSvgConnection(box(0, 0, 100, 50), box(300, 0, 100, 50), z, getNormalizedCoordinates, transform)!.containerStyle;
    const px = (value: unknown) => parseFloat(String(value));
    expect([px(style.left), px(style.top), px(style.width), px(style.height)].map((n) => Math.round(n * 1000) / 1000)).toEqual([left, top, width, height]);
  });

  it("rotates the container onto a slanted line, leaving each rectangle at its border", () => {
    // Centres (50, 50) and (250, 250): 45°, leaving through the corners of two 100 × 100 boxes.
    const drawn = getSvgConnection(box(0, 0, 100, 100), box(200, 200, 100, 100), 1, getNormalizedCoordinates, undefined)!;
    expect(drawn.containerStyle.transform).toBe("rotate(45deg)");
    expect(parseFloat(String(drawn.containerStyle.left))).toBeCloseTo(100);
    expect(parseFloat(String(drawn.containerStyle.top))).toBeCloseTo(100);
    expect(parseFloat(String(drawn.containerStyle.width))).toBeCloseTo(Math.hypot(100, 100));
  });

  it.each([
    ["a missing anchor", null, box(300, 0, 100, 50)],
    ["an anchor without a box", box(0, 0, 0, 0), box(300, 0, 100, 50)],
    ["anchors with one centre", box(0, 0, 100, 50), box(0, 0, 100, 50)],
  ])("draws nothing for %s", (_, from, to) => {
    expect(getSvgConnection(from, to, 1, getNormalizedCoordinates, undefined)).toBeUndefined();
  });

  it("finds where a ray leaves a rectangle on each side", () => {
    const rect = { left: 0, top: 0, width: 100, height: 50 };
    expect(getIntersectionPoint(rect, 0)).toEqual({ x: 100, y: 25 });
    expect(getIntersectionPoint(rect, Math.PI / 2)).toMatchObject({ y: 50 });
    expect(getIntersectionPoint(rect, Math.PI).x).toBeCloseTo(0);
  });
});

describe("arrowHeads", () => {
  it.each([
    ["a new line", "line", {}, {}, false, { arrowStart: false, arrowEnd: false }],
    ["a new arrow", "arrow", { pointing: true }, {}, false, { arrowStart: false, arrowEnd: true }],
    ["an arrow whose `to` end alone points", "arrow", { pointing: false }, { pointing: true }, false, { arrowStart: true, arrowEnd: false }],
    ["an arrow pointing both ways", "arrow", { pointing: true }, { pointing: true }, false, { arrowStart: true, arrowEnd: true }],
    ["an arrow with neither end pointing", "arrow", { pointing: false }, { pointing: false }, false, { arrowStart: false, arrowEnd: true }],
    ["a line marked double", "line", { pointing: false }, {}, true, { arrowStart: true, arrowEnd: false }],
  ] as const)("%s", (_, type, from, to, isDouble, heads) => {
    expect(arrowHeads(type, from, to, isDouble)).toEqual(heads);
  });
});

describe("extractPathPoints", () => {
  it.each([
    ["M3,0 L197,0", { start: { x: 3, y: 0 }, end: { x: 197, y: 0 } }],
    ["M3,0 L-1.5,0", { start: { x: 3, y: 0 }, end: { x: -1.5, y: 0 } }],
    ["M0,0 C10,20 30,40 50,60", { start: { x: 0, y: 0 }, end: { x: 50, y: 60 } }],
    ["", undefined],
  ])("reads %j", (path, points) => {
    expect(extractPathPoints(path)).toEqual(points);
  });
});
