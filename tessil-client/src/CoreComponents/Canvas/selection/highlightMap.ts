/**
 * Select-all that widens step by step: a note → its stack → (for a stack inside an area) the
 * area's stacks → the whole map; a selected area → the items of its stacks → the whole map.
 */
import { useCallback } from "react";
import { getMapContent } from "../../../stores/mapDocument";
import { selectedContentsStore, SELECTION_KINDS, type SelectedContent } from "../../../stores/selectionStore";
import type { AreaData, ItemData, MapContentData, StackData } from "../../../stores/types";

const itemEntry = (item: ItemData, stack: StackData): SelectedContent => ({
  contentID: item.itemId,
  type: item.type,
  parentType: "STACK",
  parentID: stack.stackId,
});

const areaEntry = (area: AreaData): SelectedContent => ({
  contentID: area.areaId,
  type: "Area",
  parentType: "AREA",
  parentID: area.areaId,
});

/** Every item of every stack (list order, then stack order), then every area. Never previews. */
function everyThing(content: MapContentData): SelectedContent[] {
  const items = content.stacks.flatMap((stack) => stack.items.map((item) => itemEntry(item, stack)));
  return [...items, ...content.areas.map(areaEntry)];
}

/** Selects more of the map each time it is called, starting again from the current selection. */
export function highlightEntireMap(mapId: string): void {
  const content = getMapContent(mapId);
  if (!content) return;
  const selection = selectedContentsStore.getSelectedContext(mapId);
  const listing = SELECTION_KINDS.flatMap((kind) => [...selection[kind].values()]);
  const selectedIds = new Set(listing.map((entry) => entry.contentID));
  const everything = everyThing(content);
  const select = (entries: Iterable<SelectedContent>) => {
    for (const entry of entries) selectedContentsStore.select(entry, false, mapId);
  };

  if (listing.length === everything.length && everything.every((thing) => selectedIds.has(thing.contentID))) return;
  if (listing.length === 0) return select(everything);

  const stacks = new Map(content.stacks.map((stack) => [stack.stackId, stack]));
  const areas = new Map(content.areas.map((area) => [area.areaId, area]));
  const isWhole = (stack: StackData) => stack.items.every((item) => selectedIds.has(item.itemId));
  const stacksOf = (area: AreaData) => area.encompassingStacks.flatMap((id) => stacks.get(id) ?? []);
  const areaIsWhole = (area: AreaData) => stacksOf(area).every(isWhole);
  const unselectedOf = (stack: StackData) =>
    stack.items.filter((item) => !selectedIds.has(item.itemId)).map((item) => itemEntry(item, stack));

  // The unselected neighbours: the rest of each touched stack, or of every stack of its area
  // once the stack itself is whole.
  const neighbours: SelectedContent[] = [];
  const touched = new Set<string>();
  for (const entry of selection.Note.values()) {
    if (entry.parentType !== "STACK" || touched.has(entry.parentID)) continue;
    touched.add(entry.parentID);
    const stack = stacks.get(entry.parentID);
    if (!stack) continue;
    const area = areas.get(stack.isContainedInArea);
    if (area && isWhole(stack) && !areaIsWhole(area)) {
      for (const member of stacksOf(area)) neighbours.push(...unselectedOf(member));
    } else {
      neighbours.push(...unselectedOf(stack));
    }
  }

  const selectedAreas = [...selection.Area.keys()].flatMap((id) => areas.get(id) ?? []);
  const allAreasWhole = selectedAreas.every(areaIsWhole);
  // Kept in first-appearance order without duplicates: adding an entry twice changes nothing.
  let result = new Map<string, SelectedContent>();
  const append = (entries: Iterable<SelectedContent>) => {
    for (const entry of entries) if (!result.has(entry.contentID)) result.set(entry.contentID, entry);
  };
  const becomeEverything = () => {
    result = new Map(everything.map((thing) => [thing.contentID, thing]));
  };
  for (const entry of listing) {
    if (selection.Note.has(entry.contentID)) {
      if (neighbours.length) {
        append(listing);
        append(neighbours);
      } else if (allAreasWhole) {
        becomeEverything();
      }
    } else if (selection.Area.has(entry.contentID)) {
      const area = areas.get(entry.contentID);
      if (!area) continue;
      if (areaIsWhole(area)) {
        becomeEverything();
      } else {
        append(listing);
        for (const member of stacksOf(area)) append(member.items.map((item) => itemEntry(item, member)));
      }
    }
  }
  select(result.values());
}

/** The select-all action of a map, for the shortcut system to bind. */
export function useHighlightMap(mapId: string): { highlightEntireMap: () => void } {
  return { highlightEntireMap: useCallback(() => highlightEntireMap(mapId), [mapId]) };
}
