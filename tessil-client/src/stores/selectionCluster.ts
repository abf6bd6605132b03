/**
 * Turns the selection into a self-contained cluster of map content. Copying changes
 * nothing in the map, so the entities are read without the lookups' stamps: a stamp would
 * make every copied stack a change to send and redraw every copied note.
 */
import type { AreaData, ConnectionData, Position, StackData } from "./types";
import type { SelectedContent } from "./selectionTypes";
import { getMapContent } from "./mapDocument";
import { serializeSlateToText } from "../CoreComponents/SlateEditor/slateUtils";
import { deepClone } from "../utils/helpers/deepClone";

/** A list's elements by identifier; the first with an identifier counts. */
function byId<T>(list: readonly T[] | undefined, id: (entity: T) => string): Map<string, T> {
  const index = new Map<string, T>();
  for (const entity of list ?? []) if (!index.has(id(entity))) index.set(id(entity), entity);
  return index;
}

export interface SelectionCluster {
  AREA: { objects: Record<string, AreaData> };
  CONNECTION: { objects: Record<string, ConnectionData> };
  STACK: { objects: Record<string, StackData> };
  metaData: {
    boundingBox: { minPosition: Position; maxPosition: Position };
    extractedText: string;
  };
}

/** Stands for an area without a title note in the extracted text. */
const UNTITLED_AREA = " \u2B1B";

export function extractSelectedObject(notes: readonly SelectedContent[], areaIds: readonly string[]): SelectionCluster {
  // connection identifier → the cluster's nodes that carry it
  const seen = new Map<string, Set<string>>();
  const see = (connectionIds: readonly string[] | undefined, nodeId: string) => {
    for (const id of connectionIds ?? []) seen.set(id, (seen.get(id) ?? new Set()).add(nodeId));
  };
  const min = { x: Infinity, y: Infinity };
  const max = { x: -Infinity, y: -Infinity };
  const extend = ({ x, y }: Position) => {
    min.x = Math.min(min.x, x);
    min.y = Math.min(min.y, y);
    max.x = Math.max(max.x, x);
    max.y = Math.max(max.y, y);
  };
  const content = getMapContent();
  const liveStacks = byId(content?.stacks, (stack) => stack.stackId);
  const liveAreas = byId(content?.areas, (area) => area.areaId);
  const liveConnections = byId(content?.connections, (connection) => connection.connectionId);
  const stacks: Record<string, StackData> = {};
  const areas: Record<string, AreaData> = {};
  const noteTexts: string[] = [];
  const areaTexts: string[] = [];

  const byStack = new Map<string, Set<string>>();
  for (const note of notes) byStack.set(note.parentID, (byStack.get(note.parentID) ?? new Set()).add(note.contentID));
  for (const [stackId, selected] of byStack) {
    const stack = liveStacks.get(stackId);
    if (!stack) continue;
    // the selected items in stack order: all of them for a wholly selected stack
    const items = stack.items.filter((item) => selected.has(item.itemId)).map((item) => deepClone(item));
    if (!items.length) continue;
    for (const item of items) {
      see(item.connections, item.itemId);
      noteTexts.push(serializeSlateToText(item.content.slateContent));
    }
    stacks[stackId] = { ...deepClone({ ...stack, items: [] }), items };
    extend(stack.position);
  }

  for (const areaId of areaIds) {
    const area = liveAreas.get(areaId);
    if (!area) continue;
    areaTexts.push(area.titleNote ? serializeSlateToText(area.titleNote.content.slateContent) : UNTITLED_AREA);
    for (const stackId of area.encompassingStacks) {
      if (stackId in stacks) continue;
      const stack = liveStacks.get(stackId);
      if (!stack) continue;
      for (const item of stack.items) see(item.connections, item.itemId);
      stacks[stackId] = stack;
    }
    see(area.connection, area.areaId);
    areas[areaId] = area;
    extend(area.position);
  }

  const connections: Record<string, ConnectionData> = {};
  for (const [id, nodes] of seen) {
    if (nodes.size !== 2) continue;
    const connection = liveConnections.get(id);
    if (connection) connections[id] = connection;
  }

  return {
    AREA: { objects: areas },
    CONNECTION: { objects: connections },
    STACK: { objects: stacks },
    metaData: {
      boundingBox: { minPosition: min, maxPosition: max },
      extractedText: [...areaTexts, ...noteTexts].join("\n\n"),
    },
  };
}
