/**
 * Page side of the selection-render benchmark: a 3,000-note map drawn through the entity
 * renderers with a React Profiler around each note, select-all on a large map, and the band's
 * change handler over 2,000 selectable elements.
 */
import { createElement, Profiler } from "react";
import { createRoot } from "react-dom/client";
import { DragAndDropProvider } from "../../src/app/DragAndDropProvider";
import { RenderSelectedContent } from "../../src/CoreComponents/Canvas/renderers/RenderSelectedContent";
import { contentViews } from "../../src/CoreComponents/Canvas/renderers/contentViews";
import { EntityViewsContext } from "../../src/CoreComponents/Canvas/renderers/entityViews";
import { highlightEntireMap } from "../../src/CoreComponents/Canvas/selection/highlightMap";
import { applyBandChange } from "../../src/CoreComponents/Canvas/selection/bandRules";
import { generalStore } from "../../src/stores/generalStore";
import { addItemToSelected, mapStoresReady, removeItemFromSelected, resetSelected, updateCmcsAndCmssWithLoadedMapData } from "../../src/stores/mapStore";
import type { ItemData, StackData } from "../../src/stores/types";
import { area, note, stack } from "../../src/test/mapFixture";

const median = (values: number[]) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)]!;
const frame = () => new Promise((resolve) => requestAnimationFrame(resolve));

// With a document: a note without one opens in the editor when drawn.
const item = (itemId: string): ItemData => ({
  ...note(itemId),
  style: { customWidth: 120 },
  content: { slateContent: [{ type: "Paragraph", children: [{ text: itemId }] }], textContent: itemId },
  lastInteraction: new Date(),
});

function seed(mapId: string, stacks: number, perStack: number, areas: number): StackData[] {
  const list: StackData[] = Array.from({ length: stacks }, (_, s) => ({
    ...stack(
      `stack_${s}`,
      Array.from({ length: perStack }, (_, n) => item(`item_${s}_${n}`)),
      (s % 30) * 130,
      Math.floor(s / 30) * 300,
      areas ? `area_${s % areas}` : "none",
    ),
    lastInteraction: new Date(),
  }));
  updateCmcsAndCmssWithLoadedMapData(mapId, {
    mapId,
    name: mapId,
    stacks: list,
    areas: Array.from({ length: areas }, (_, a) => ({
      ...area(`area_${a}`, { width: 10, height: 10, stacks: list.filter((_, s) => s % areas === a).map((entry) => entry.stackId) }),
      isAreaAndStack: false,
      lastInteraction: new Date(),
    })),
    connections: [],
    previews: [],
  });
  return list;
}

/** Selecting and unselecting one note of 3,000: entity views re-rendered and time to commit. */
export async function measureSelectionRender(runs = 15) {
  await mapStoresReady;
  const mapId = "bench-render";
  generalStore.mapID = mapId;
  const stacks = seed(mapId, 300, 10, 0);
  const rendered: string[] = [];
  let committedAt = 0;
  const onRender = (id: string, _phase: string, _duration: number, _base: number, _start: number, commitTime: number) => {
    rendered.push(id);
    committedAt = Math.max(committedAt, commitTime);
  };
  const host = document.createElement("div");
  document.body.append(host);
  const root = createRoot(host);
  // The views are drag sources and drop targets: they need the page's drag-and-drop context.
  root.render(
    createElement(
      DragAndDropProvider,
      null,
      createElement(
        EntityViewsContext.Provider,
        { value: contentViews },
        stacks.flatMap((stack) =>
          stack.items.map((note) =>
            createElement(
              Profiler,
              { key: note.itemId, id: note.itemId, onRender },
              createElement(RenderSelectedContent, {
                mapID: mapId,
                ID: note.itemId,
                renderComponentType: "STACK",
                childprops: {
                  item: note,
                  parentID: stack.stackId,
                  parentType: "STACK",
                  isContainedInArea: "none",
                  totalItemsInStack: stack.items.length,
                  itemIndexPosition: stack.items.indexOf(note),
                  lastInteraction: note.lastInteraction,
                  insertModeActive: false,
                  isPanning: false,
                  mapId,
                },
              }),
            ),
          ),
        ),
      ),
    ),
  );
  await frame();
  await frame();
  const times: number[] = [];
  const counts: number[] = [];
  for (let run = 0; run < runs; run++) {
    const note = stacks[run * 7]!.items[run % 10]!;
    const content = { contentID: note.itemId, type: "Note" as const, parentType: "STACK" as const, parentID: stacks[run * 7]!.stackId };
    for (const change of [() => addItemToSelected(content, mapId), () => removeItemFromSelected(content, mapId)]) {
      rendered.length = 0;
      committedAt = 0;
      const start = performance.now();
      change();
      while (!committedAt) await new Promise((resolve) => setTimeout(resolve, 0));
      times.push(committedAt - start);
      counts.push(rendered.length);
    }
  }
  root.unmount();
  host.remove();
  return { medianMs: median(times), maxViews: Math.max(...counts) };
}

/** Select-all over 5,000 items in 1,000 stacks and 200 areas, from nothing and from one note. */
export async function measureHighlight(runs = 7) {
  await mapStoresReady;
  const mapId = "bench-highlight";
  generalStore.mapID = mapId;
  const stacks = seed(mapId, 1000, 5, 200);
  const fromNothing: number[] = [];
  const fromOneNote: number[] = [];
  for (let run = 0; run < runs; run++) {
    resetSelected(mapId);
    let start = performance.now();
    highlightEntireMap(mapId);
    fromNothing.push(performance.now() - start);
    resetSelected(mapId);
    addItemToSelected({ contentID: stacks[3]!.items[2]!.itemId, type: "Note", parentType: "STACK", parentID: stacks[3]!.stackId }, mapId);
    highlightEntireMap(mapId);
    start = performance.now();
    highlightEntireMap(mapId);
    highlightEntireMap(mapId);
    fromOneNote.push(performance.now() - start);
  }
  resetSelected(mapId);
  return { fromNothingMs: median(fromNothing), areaThenEverythingMs: median(fromOneNote) };
}

/** The band's change handler while a band grows over 2,000 notes, 100 more per change. */
export async function measureBandChanges() {
  await mapStoresReady;
  const mapId = "bench-band";
  generalStore.mapID = mapId;
  const layer = document.createElement("div");
  document.body.append(layer);
  const elements = Array.from({ length: 2000 }, (_, i) => {
    const element = document.createElement("div");
    element.id = `item_band_${i}`;
    element.className = "selectable-target";
    element.setAttribute("data-parentid", `stack_band_${Math.floor(i / 10)}`);
    element.setAttribute("data-encompassing-area", "none");
    element.style.cssText = `position:absolute; left:${(i % 50) * 20}px; top:${Math.floor(i / 50) * 20}px; width:18px; height:18px`;
    layer.append(element);
    return element;
  });
  let targets: Array<HTMLElement | SVGElement> = [];
  const band = { getSelectedTargets: () => targets, setSelectedTargets: (list: Array<HTMLElement | SVGElement>) => (targets = list) };
  const times: number[] = [];
  for (let round = 0; round < 3; round++) {
    resetSelected(mapId);
    targets = [];
    for (let step = 1; step <= 20; step++) {
      const added = elements.slice((step - 1) * 100, step * 100);
      targets = [...targets, ...added];
      const start = performance.now();
      applyBandChange(band, { left: 0, top: 0, right: 1000, bottom: step * 40 }, added, [], mapId);
      times.push(performance.now() - start);
    }
    for (let step = 19; step >= 0; step--) {
      const removed = elements.slice(step * 100, (step + 1) * 100);
      targets = targets.slice(0, step * 100);
      const start = performance.now();
      applyBandChange(band, { left: 0, top: 0, right: 1000, bottom: step * 40 }, [], removed, mapId);
      times.push(performance.now() - start);
    }
    await frame();
  }
  layer.remove();
  return { medianMs: median(times), maxMs: Math.max(...times) };
}
