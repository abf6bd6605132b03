/**
 * Page side of the areas benchmark, on the dev server's canvas page: counts the renders of
 * area and note views through a React Profiler around each, and times collapsing an area.
 */
import { createElement, Profiler, type ComponentType } from "react";
import { toggleCollapse } from "../../src/CoreComponents/Areas/areaOperations";
import { contentViews } from "../../src/CoreComponents/Canvas/renderers/contentViews";

const median = (values: number[]) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)]!;

const rendered: string[] = [];
let committedAt = 0;
const onRender = (id: string, _phase: string, _duration: number, _base: number, _start: number, commitTime: number) => {
  rendered.push(id);
  committedAt = Math.max(committedAt, commitTime);
};

/**
 * Wraps the area and note views of the view registry in profilers named by the area, or by
 * the note's stack. Call before the map is opened.
 */
export function profileViews(): void {
  const Area = contentViews.AREA as ComponentType<{ area: { areaId: string } }>;
  const Note = contentViews.STACK as ComponentType<{ parentID: string }>;
  contentViews.AREA = ((props: { area: { areaId: string } }) =>
    createElement(Profiler, { id: `area:${props.area.areaId}`, onRender }, createElement(Area, props))) as never;
  contentViews.STACK = ((props: { parentID: string }) =>
    createElement(Profiler, { id: `stack:${props.parentID}`, onRender }, createElement(Note, props))) as never;
}

/** Collapsing and expanding `areaId`, each timed to its commit; the views each change rendered. */
export async function measureCollapse(areaId: string, runs = 9) {
  const times = { collapse: [] as number[], expand: [] as number[] };
  const drawn = new Set<string>();
  for (let run = 0; run < runs * 2; run++) {
    rendered.length = 0;
    committedAt = 0;
    const start = performance.now();
    toggleCollapse(areaId);
    while (!committedAt) await new Promise((resolve) => setTimeout(resolve, 0));
    (run % 2 === 0 ? times.collapse : times.expand).push(committedAt - start);
    for (const id of rendered) drawn.add(id);
  }
  return {
    collapseMs: median(times.collapse),
    expandMs: median(times.expand),
    areas: [...drawn].filter((id) => id.startsWith("area:")).map((id) => id.slice(5)),
    stacks: [...drawn].filter((id) => id.startsWith("stack:")).map((id) => id.slice(6)),
  };
}
