/**
 * Copies of a cluster of content under new identifiers, moved by an offset: areas with
 * their stacks, whole stacks or some of their notes, previews, and the connections among
 * them. Copies gather in a buffer and are committed together, so a connection is
 * re-created once both of its ends have been copied. The caller closes the history step.
 */
import type { AreaData, ConnectionData, ItemData, NoteItemData, Position, PreviewData, StackData, TSource } from "../../stores/types";
import { getMapContent } from "../../stores/mapDocument";
import { selectedContentsStore, type SelectedContent } from "../../stores/selectionStore";
import { deepClone } from "../../utils/helpers/deepClone";
import { setField, storeEntities, storeEntity } from "../../stores/entityValues";
import { deepFreeze, isImmutable } from "../../utils/helpers/immutable";
import { groupArrayByField } from "../../utils/helpers/groupArrayByField";
import { ConnectionIds } from "../../utils/mapStoreFN/mapStoreFN_connection";
import { createNewItemId, extractTypeAndParentFromItemID } from "../../utils/mapStoreFN/mapStoreFN_items";
import { createNewPreviewId, getPreview } from "../../utils/mapStoreFN/mapStoreFN_previews";
import { createNewAreaId, withinBox } from "../Areas/areaUtils";
import { StackObj, createNewStackId } from "../stacks/stackUtils";
import { TessilAction, recordOf } from "./actions";
import { addToStep } from "./historySteps";
import { getAreaData, getConnectionData, getStackData } from "./lookups";
import { droppedNoteWorldPoint } from "./selectionReads";

/** A copied end of a source connection. */
interface CopiedEnd {
  /** The node it copies. */
  sourceNodeId: string;
  nodeId: string;
  parentID: string;
  nodeType: "STACK" | "AREA";
  nodeIndex: number;
}

/** The copy buffer: filled and emptied within one operation. */
export const duplicateBuffer = {
  AREA: new Map<string, AreaData>(),
  STACK: new Map<string, StackData>(),
  PREVIEW: [] as PreviewData[],
  CONNECTION: [] as ConnectionData[],
  cloneIDS: [] as SelectedContent[],
  clonedEncompassingStack: new Set<string>(),
  connectionsTobeCloned: new Map<string, CopiedEnd[]>(),
};

function emptyBuffer(): void {
  duplicateBuffer.AREA.clear();
  duplicateBuffer.STACK.clear();
  duplicateBuffer.PREVIEW = [];
  duplicateBuffer.CONNECTION = [];
  duplicateBuffer.cloneIDS = [];
  duplicateBuffer.clonedEncompassingStack.clear();
  duplicateBuffer.connectionsTobeCloned.clear();
}

function meetEnd(connectionId: string, end: CopiedEnd): void {
  const ends = duplicateBuffer.connectionsTobeCloned.get(connectionId) ?? [];
  if (ends.length < 2) ends.push(end);
  duplicateBuffer.connectionsTobeCloned.set(connectionId, ends);
}

/**
 * What a copy is built from: an immutable value of the live map itself, whose frozen parts
 * the copy shares; content of another source (the clipboard, the template buffer) copied
 * whole, since freezing its parts for the store would freeze that source's own data.
 */
const baseOf = <T extends object>(value: T): T => (isImmutable(value) ? value : deepClone(value));

const NO_CONNECTIONS: string[] = Object.freeze([]) as unknown as string[];

const moved = ({ x, y }: Position, offset: Position, zoom: number): Position => ({ x: x + offset.x / zoom, y: y + offset.y / zoom });

export interface DuplicateOptions {
  type: "AREA" | "STACK" | "PREVIEW" | "COMMIT";
  targetNoteIDs?: readonly string[];
  commit?: boolean;
  position?: Position;
  useStackID?: string;
  zoomlevel?: number;
  encompasssingAreaID?: string;
  /** Stack copies made with a collapsed area are collapsed too. */
  isCollapsed?: boolean;
  source?: TSource;
}

function copyStack(stack: StackData, options: DuplicateOptions): StackData | undefined {
  const { targetNoteIDs, position: offset = { x: 0, y: 0 }, zoomlevel = 1, useStackID, encompasssingAreaID } = options;
  if (duplicateBuffer.clonedEncompassingStack.has(stack.stackId)) return undefined;
  const wanted = targetNoteIDs && new Set(targetNoteIDs);
  const sources = wanted ? stack.items.filter((item) => wanted.has(item.itemId)) : stack.items;
  if (!sources.length) return undefined;
  const position = wanted ? droppedNoteWorldPoint(sources[0]!.itemId, offset) : moved(stack.position, offset, zoomlevel);
  if (!position) return undefined;
  const stackId = useStackID || createNewStackId();
  const now = Object.freeze(new Date());
  const copies = sources.map((source, nodeIndex) => {
    // Immutable at once (the connections made among the copies replace the copy at
    // commit). A copy of an immutable item shares its frozen parts: freezing the new
    // shell is enough.
    const made: ItemData = { ...baseOf(source), itemId: createNewItemId("STACK", "Default"), lastInteraction: now, connections: NO_CONNECTIONS };
    const copy = isImmutable(source) ? Object.freeze(made) : deepFreeze(made);
    for (const id of source.connections ?? []) {
      meetEnd(id, { sourceNodeId: source.itemId, nodeId: copy.itemId, parentID: stackId, nodeType: "STACK", nodeIndex });
    }
    return copy;
  });
  const copy = StackObj(position, stackId, copies, false, encompasssingAreaID);
  if (options.isCollapsed !== undefined) copy.isCollapsed = options.isCollapsed;
  for (const item of copies) {
    duplicateBuffer.cloneIDS.push({ contentID: item.itemId, type: "Note", parentType: "STACK", parentID: stackId });
  }
  duplicateBuffer.STACK.set(stackId, copy);
  return copy;
}

function copyArea(area: AreaData, { position: offset = { x: 0, y: 0 }, zoomlevel = 1, source }: DuplicateOptions): void {
  const areaId = createNewAreaId();
  const stackIds: string[] = [];
  for (const stackId of area.encompassingStacks) {
    const { stack } = getStackData(stackId, { source });
    if (!stack) continue;
    const copy = copyStack(stack, {
      type: "STACK",
      position: offset,
      zoomlevel,
      useStackID: createNewStackId(),
      encompasssingAreaID: areaId,
      ...(area.isCollapsed !== undefined ? { isCollapsed: area.isCollapsed } : {}),
    });
    duplicateBuffer.clonedEncompassingStack.add(stackId);
    if (copy) stackIds.push(copy.stackId);
  }
  const now = new Date();
  const base = deepClone({ ...area, titleNote: null, encompassingStacks: [], connection: [] });
  const target = moved(area.position, offset, zoomlevel);
  let titleNote = area.titleNote ? baseOf(area.titleNote) : null;
  if (titleNote) {
    const { parent, itemType } = extractTypeAndParentFromItemID(titleNote.itemId);
    titleNote = { ...titleNote, itemId: createNewItemId(parent, itemType) } as NoteItemData;
  }
  const copy: AreaData = {
    ...base,
    areaId,
    position: { x: Math.round(target.x), y: Math.round(target.y) },
    encompassingStacks: stackIds,
    connection: [],
    lastInteraction: now,
    lastSync: now,
    delete: false,
    titleNote: titleNote ?? null,
  };
  for (const id of area.connection ?? []) meetEnd(id, { sourceNodeId: area.areaId, nodeId: areaId, parentID: areaId, nodeType: "AREA", nodeIndex: 0 });
  duplicateBuffer.cloneIDS.push({ contentID: areaId, type: "Area", parentType: "AREA", parentID: areaId });
  duplicateBuffer.AREA.set(areaId, copy);
}

function copyPreview(preview: PreviewData, { position: offset = { x: 0, y: 0 } }: DuplicateOptions): void {
  const copy: PreviewData = {
    ...deepClone(preview),
    previewId: createNewPreviewId(),
    lastInteraction: new Date(),
    position: { x: preview.position.x + offset.x, y: preview.position.y + offset.y },
  };
  duplicateBuffer.PREVIEW.push(storeEntity(copy));
  addToStep([new TessilAction("PREVIEW", "Drop", null, recordOf(copy))]);
}

/** Re-creates the connections among the copies, appends the copies, selects and records them. */
function commit(source: TSource): void {
  const map = getMapContent();
  if (!map) return;
  const taken = new ConnectionIds(map.connections);
  // The connection identifiers each copied note gets, given to it once all are known.
  const noteConnections = new Map<ItemData, string[]>();
  for (const [id, ends] of duplicateBuffer.connectionsTobeCloned) {
    if (ends.length < 2) continue;
    const { connection } = getConnectionData(id, { source });
    if (!connection) continue;
    const fromCopy = ends.find((end) => end.sourceNodeId === connection.from.nodeId);
    const toCopy = ends.find((end) => end !== fromCopy && end.sourceNodeId === connection.to.nodeId);
    if (!fromCopy || !toCopy) continue;
    const end = (sourceEnd: ConnectionData["from"], copied: CopiedEnd) => ({
      ...deepClone(sourceEnd),
      nodeId: copied.nodeId,
      parentID: copied.parentID,
      nodeType: copied.nodeType,
    });
    const copy: ConnectionData = {
      connectionId: taken.forPair(fromCopy.nodeId, toCopy.nodeId),
      name: "CONNECTION",
      type: connection.type,
      from: end(connection.from, fromCopy),
      to: end(connection.to, toCopy),
      lastInteraction: new Date(),
      ...(connection.isDouble !== undefined ? { isDouble: connection.isDouble } : {}),
    };
    taken.add(copy);
    for (const copied of [fromCopy, toCopy]) {
      if (copied.nodeType === "AREA") {
        duplicateBuffer.AREA.get(copied.nodeId)?.connection?.push(copy.connectionId);
        continue;
      }
      const note = duplicateBuffer.STACK.get(copied.parentID)?.items[copied.nodeIndex];
      if (!note) continue;
      const ids = noteConnections.get(note);
      if (ids) ids.push(copy.connectionId);
      else noteConnections.set(note, [copy.connectionId]);
    }
    duplicateBuffer.CONNECTION.push(storeEntity(copy));
    addToStep([new TessilAction("CONNECTION", "New Connection", null, recordOf(copy))]);
  }
  const areas = [...duplicateBuffer.AREA.values()];
  const stacks = [...duplicateBuffer.STACK.values()];
  if (noteConnections.size) {
    for (const stack of stacks) {
      if (!stack.items.some((item) => noteConnections.has(item))) continue;
      setField(
        stack,
        "items",
        stack.items.map((item) => {
          const ids = noteConnections.get(item);
          return ids ? { ...item, connections: ids } : item;
        }),
      );
    }
  }
  // The copies' values become immutable, in place, before they are recorded and stored.
  storeEntities(areas);
  storeEntities(stacks);
  const records = [
    ...areas.map((area) => new TessilAction("AREA", "Drop", null, recordOf(area))),
    ...stacks.map((stack) => new TessilAction("STACK", "Drop", null, recordOf(stack))),
  ];
  map.areas.push(...areas);
  if (duplicateBuffer.PREVIEW.length) {
    if (map.previews) map.previews.push(...duplicateBuffer.PREVIEW);
    else map.previews = [...duplicateBuffer.PREVIEW];
  }
  map.stacks.push(...stacks);
  map.connections.push(...duplicateBuffer.CONNECTION);
  selectedContentsStore.unselect();
  selectedContentsStore.selectMany(duplicateBuffer.cloneIDS);
  addToStep(records);
}

/**
 * One copy into the buffer by `type`; "STACK" returns the new stack. With `commit` (or the
 * type "COMMIT") the buffer is committed and emptied.
 */
export function duplicateContent(entity: AreaData | StackData | PreviewData | undefined, options: DuplicateOptions): StackData | undefined {
  if (options.commit || options.type === "COMMIT") {
    try {
      commit(options.source ?? "selectedStore");
    } finally {
      emptyBuffer();
    }
    return undefined;
  }
  if (!entity) return undefined;
  if (options.type === "AREA") copyArea(entity as AreaData, options);
  else if (options.type === "PREVIEW") copyPreview(entity as PreviewData, options);
  else return copyStack(entity as StackData, options);
  return undefined;
}

const selectionOf = (source: TSource) => ({
  notes: selectedContentsStore.getAllSelected("Note", undefined, source).queriedSelectedContent,
  areas: selectedContentsStore.getAllSelected("Area", undefined, source).querriedContentIDs,
  previews: selectedContentsStore.getAllSelected("Preview", undefined, source).querriedContentIDs,
});

/**
 * Copies the source's selected areas, stacks (whole or partly selected) and previews by the
 * offset and commits; records go to the history buffer, the caller closes the step.
 * Returns how many entities were copied.
 */
export function duplicate(
  { posDiff, zoomlevel }: { posDiff: Position; zoomlevel: number },
  { source = "selectedStore" }: { source?: TSource } = {},
): number {
  try {
    const { notes, areas, previews } = selectionOf(source);
    for (const areaId of areas) {
      const { area } = getAreaData(areaId, { source });
      if (area) copyArea(area, { type: "AREA", position: posDiff, zoomlevel, source });
    }
    for (const [parentId, group] of groupArrayByField(notes, "parentID")) {
      if (group[0]!.parentType !== "STACK") continue;
      const { stack } = getStackData(parentId, { source });
      if (!stack) continue;
      const ids = new Set(group.map((note) => note.contentID));
      const whole = stack.items.every((item) => ids.has(item.itemId));
      copyStack(stack, { type: "STACK", position: posDiff, zoomlevel, source, ...(whole ? {} : { targetNoteIDs: [...ids] }) });
    }
    for (const previewId of previews) {
      const found = getPreview(previewId);
      if (found) copyPreview(found.preview, { type: "PREVIEW", position: { x: posDiff.x / zoomlevel, y: posDiff.y / zoomlevel } });
    }
    const copied = duplicateBuffer.AREA.size + duplicateBuffer.STACK.size + duplicateBuffer.PREVIEW.length;
    commit(source);
    return copied;
  } finally {
    emptyBuffer();
  }
}

export interface CopyDropArgs {
  posDiff: Position;
  zoomlevel: number;
}

export interface CopyDropTarget {
  dropZone: "canvas" | "area";
  /** The receiving area of an area drop. */
  areaId?: string;
}

export interface CopyDropResult {
  /** The new stacks that landed inside the receiving area. */
  droppedIntoArea: string[];
  /** Whether anything was copied. */
  copied: boolean;
}

/**
 * Copies the selection for a drop made with the copy modifier. Onto the canvas: the whole
 * selection by the drag offset. Onto an area: each stack group's selected notes into a new
 * stack at the drawn place of its first note, inside the area when the source stack's moved
 * position lies in it.
 */
export function copyDroppedSelection(args: CopyDropArgs, target: CopyDropTarget): CopyDropResult {
  if (target.dropZone === "canvas") return { droppedIntoArea: [], copied: duplicate(args) > 0 };
  const { area } = getAreaData(target.areaId ?? "");
  if (!area) return { droppedIntoArea: [], copied: false };
  const box = { ...area.position, ...area.size };
  const droppedIntoArea: string[] = [];
  try {
    for (const [parentId, group] of groupArrayByField(selectionOf("selectedStore").notes, "parentID")) {
      if (group[0]!.parentType !== "STACK") continue;
      const { stack } = getStackData(parentId);
      if (!stack) continue;
      const inside = withinBox(box, { position: moved(stack.position, args.posDiff, args.zoomlevel) });
      const copy = copyStack(stack, {
        type: "STACK",
        position: args.posDiff,
        zoomlevel: args.zoomlevel,
        targetNoteIDs: group.map((note) => note.contentID),
        encompasssingAreaID: inside ? area.areaId : "none",
      });
      if (copy && inside) droppedIntoArea.push(copy.stackId);
    }
    const copied = duplicateBuffer.STACK.size > 0;
    commit("selectedStore");
    return { droppedIntoArea, copied };
  } finally {
    emptyBuffer();
  }
}
