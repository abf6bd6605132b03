/**
 * Putting dragged content down: onto the empty canvas, onto an area or onto a note of a
 * stack, as a move or (with the copy modifier) as a copy. Every drop is one history step.
 * Records already in the buffer (a stack split by the drag layer just before) become part of
 * that step.
 */
import type { AreaData, ItemData, Position, PreviewData, StackData, Style } from "../../stores/types";
import { generalStore } from "../../stores/generalStore";
import { getMapContent } from "../../stores/mapDocument";
import { selectedContentsStore, type SelectedContent } from "../../stores/selectionStore";
import { setField, storeEntity, updateItems } from "../../stores/entityValues";
import { createNewItemId } from "../../utils/mapStoreFN/mapStoreFN_items";
import { getPreview } from "../../utils/mapStoreFN/mapStoreFN_previews";
import { addNewStack } from "../../utils/mapStoreFN/mapStoreFN_stacks";
import { trackDeletedData } from "../../utils/mapStoreFN/trackingChanges";
import { removeStaleStackIDs, type AreaAndEncompStacks } from "../Areas/areaMembership";
import { withinBox } from "../Areas/areaUtils";
import { updateConnectingNodeparentID } from "../Connections/connectionUtils";
import { StackObj, insertAtIndexPosition } from "../stacks/stackUtils";
import { TessilAction, recordChange, recordOf, type TAction } from "./actions";
import { copyDroppedSelection } from "./duplicate";
import { addToStep as add, inOneStep } from "./historySteps";
import { getAreaData, getStackData } from "./lookups";
import { deleteConnectionFromStore, deleteWithIndex, removeItemsFromStack } from "./removal";
import { droppedNoteWorldPoint, selectNoteUnder, selectedIdsOf, selectedNotesByParent } from "./selectionReads";

export type DropLocation = "canvas" | "area" | "stack";

/** The drag payload of a note. */
export interface DraggedItemProps {
  applyStyle?: Partial<Style>;
  [field: string]: unknown;
}

export interface DropArgs {
  /** Screen pixels between where the drag started and where it ended. */
  posDiff: Position;
  /** The viewport's zoom at the drop. */
  zoomlevel: number;
  draggedItemProps?: DraggedItemProps;
}

export interface DropTargetDetails {
  id?: string;
  noteID?: string;
  /** "above" when absent. */
  postion?: "above" | "below";
}

export interface DropTarget {
  dropZone: DropLocation;
  dropTargetDetails?: DropTargetDetails;
}

type Positioned = StackData | AreaData | PreviewData;

/** Moves by the screen offset at the zoom, to the nearest whole pixel (halves upward). */
export function updatePosition(entity: Positioned, posDiff: Position, zoomlevel: number): void {
  const { x, y } = entity.position;
  setField(entity as StackData, "position", {
    x: Math.round(x + posDiff.x / zoomlevel),
    y: Math.round(y + posDiff.y / zoomlevel),
  });
}

/** A zoom and an offset that give finite positions. */
function validMove({ posDiff, zoomlevel }: DropArgs): boolean {
  const ok =
    typeof zoomlevel === "number" &&
    Number.isFinite(zoomlevel) &&
    zoomlevel > 0 &&
    Number.isFinite(posDiff?.x) &&
    Number.isFinite(posDiff?.y);
  if (!ok) console.error("Drop ignored: the zoom must be a positive number and the offset finite", { posDiff, zoomlevel });
  return ok;
}

const isInArea = (stack: StackData) => Boolean(stack.isContainedInArea) && stack.isContainedInArea !== "none";

/** A stack group of the selection: its live stack, its notes and which of them the stack holds. */
interface DraggedGroup {
  stack: StackData;
  notes: SelectedContent[];
  ids: Set<string>;
  /** Every note of the stack is dragged. */
  whole: boolean;
}

/** Stack groups of the selection with their live stacks; title notes and vanished stacks left out. */
function draggedStacks(): DraggedGroup[] {
  const groups: DraggedGroup[] = [];
  for (const [parentId, notes] of selectedNotesByParent()) {
    if (notes[0]!.parentType !== "STACK") continue;
    const { stack } = getStackData(parentId);
    if (!stack) continue;
    const named = new Set(notes.map((note) => note.contentID));
    const ids = new Set(stack.items.filter((item) => named.has(item.itemId)).map((item) => item.itemId));
    groups.push({ stack, notes, ids, whole: ids.size === stack.items.length });
  }
  return groups;
}

/**
 * Where the new stack of a partly dragged stack stands: the topmost dragged note's drawn
 * top-left corner moved by the offset, read before anything changes.
 */
function partialPositions(groups: readonly DraggedGroup[], posDiff: Position) {
  const positions = new Map<string, Position | undefined>();
  for (const { stack, ids, whole } of groups) {
    if (whole || ids.size === 0) continue;
    const topmost = stack.items.find((item) => ids.has(item.itemId))!;
    positions.set(stack.stackId, droppedNoteWorldPoint(topmost.itemId, posDiff));
  }
  return positions;
}

interface SplitResult {
  newStack: StackData;
  actions: TAction[];
}

/**
 * Takes the dragged notes out of a stack into a new stack at `position`: the new stack's
 * record, the shortened stack's and the bumped connections', in that order.
 */
function splitOff(stack: StackData, ids: Set<string>, position: Position, container = "none"): SplitResult {
  let moved: ItemData[] = [];
  const shortened = recordChange("STACK", "Drop", stack, () => {
    moved = removeItemsFromStack(stack, ids).reverse();
  });
  const newStack = storeEntity(StackObj(position, undefined, moved, false, container));
  const bumped = updateConnectingNodeparentID(moved, newStack.stackId);
  return {
    newStack,
    actions: [new TessilAction("STACK", "Drop", null, recordOf(newStack)), shortened, ...bumped],
  };
}

/** Moves an entity and records it; with `leaveArea`, a stack also leaves its area. */
function moveRecorded<T extends Positioned>(kind: "STACK" | "AREA" | "PREVIEW", entity: T, args: DropArgs, leaveArea = false) {
  add([
    recordChange(kind, "Drop", entity as StackData, () => {
      updatePosition(entity, args.posDiff, args.zoomlevel);
      if (leaveArea) setField(entity as StackData, "isContainedInArea", "none");
    }),
  ]);
}

function appendAndSelect(newStacks: readonly StackData[]): void {
  if (!newStacks.length) return;
  addNewStack(newStacks);
  for (const stack of newStacks) for (const item of stack.items) selectNoteUnder(item.itemId, stack.stackId);
}

function canvasDrop(args: DropArgs, copy: boolean): void {
  if (!validMove(args)) return;
  inOneStep(() => canvasMoveOrCopy(args, copy));
}

function canvasMoveOrCopy(args: DropArgs, copy: boolean): void {
  const newStacks: StackData[] = [];
  if (copy) {
    copyDroppedSelection(args, { dropZone: "canvas" });
  } else {
    const selectedAreas = new Set(selectedIdsOf("Area"));
    const groups = draggedStacks();
    const positions = partialPositions(groups, args.posDiff);
    const pairs: AreaAndEncompStacks[] = [];
    for (const { stack, ids, whole } of groups) {
      if (isInArea(stack) && selectedAreas.has(stack.isContainedInArea)) continue;
      if (ids.size === 0) continue;
      if (whole) {
        if (isInArea(stack)) pairs.push({ areaID: stack.isContainedInArea, stackID: stack.stackId });
        moveRecorded("STACK", stack, args, true);
        continue;
      }
      const position = positions.get(stack.stackId);
      if (!position) continue;
      const split = splitOff(stack, ids, position);
      add(split.actions);
      newStacks.push(split.newStack);
    }
    for (const areaId of selectedAreas) {
      const { area } = getAreaData(areaId);
      if (!area) continue;
      moveRecorded("AREA", area, args);
      for (const stackId of area.encompassingStacks) {
        const { stack } = getStackData(stackId);
        if (stack) moveRecorded("STACK", stack, args);
      }
    }
    for (const previewId of selectedIdsOf("Preview")) {
      const found = getPreview(previewId);
      if (found) moveRecorded("PREVIEW", found.preview, args);
    }
    if (pairs.length) add(removeStaleStackIDs(pairs, "Drop"));
  }
  appendAndSelect(newStacks);
}

function areaDrop(args: DropArgs, areaId: string | undefined, copy: boolean): void {
  if (!validMove(args)) return;
  const { area } = getAreaData(areaId ?? "");
  if (!area) return;
  dropInto("AREA", area, () => dropIntoArea(area, args, copy));
}

/**
 * Runs a drop into `target` as one step, the target's record last; `drop` returns false when
 * it changed nothing, and the target then gets no record.
 */
function dropInto(kind: "AREA" | "STACK", target: AreaData | StackData, drop: () => boolean): void {
  inOneStep(() => {
    let changed = false;
    const record = recordChange(kind, "Drop", target, () => {
      changed = drop();
    });
    if (changed) add([record]);
  });
}

/** The drop into `area`, its own record left to the caller; false when a copy copied nothing. */
function dropIntoArea(area: AreaData, args: DropArgs, copy: boolean): boolean {
  const box = { ...area.position, ...area.size };
  const dropped: string[] = [];
  const newStacks: StackData[] = [];
  const pairs: AreaAndEncompStacks[] = [];
  const areaConnections = new Set(area.connection ?? []);
  const collected = new Set<string>();
  // A note dropped into the area is no longer connected to it.
  const unlinkFromArea = (stack: StackData) =>
    updateItems(stack, (item) => {
      const linked = item.connections?.filter((id) => areaConnections.has(id)) ?? [];
      if (!linked.length) return item;
      for (const id of linked) collected.add(id);
      return { ...item, connections: item.connections!.filter((id) => !areaConnections.has(id)) };
    });

  if (copy) {
    const result = copyDroppedSelection(args, { dropZone: "area", areaId: area.areaId });
    if (!result.copied) return false;
    dropped.push(...result.droppedIntoArea);
  } else {
    const groups = draggedStacks();
    const positions = partialPositions(groups, args.posDiff);
    for (const { stack, ids, whole } of groups) {
      if (ids.size === 0) continue;
      const moved = {
        position: {
          x: stack.position.x + args.posDiff.x / args.zoomlevel,
          y: stack.position.y + args.posDiff.y / args.zoomlevel,
        },
      };
      const inside = withinBox(box, moved);
      if (whole) {
        add([
          recordChange("STACK", "Drop", stack, () => {
            updatePosition(stack, args.posDiff, args.zoomlevel);
            // Leaving its area, or this one by landing outside it.
            if (isInArea(stack) && (stack.isContainedInArea !== area.areaId || !inside)) {
              pairs.push({ areaID: stack.isContainedInArea, stackID: stack.stackId });
            }
            setField(stack, "isContainedInArea", "none");
            if (inside) {
              unlinkFromArea(stack);
              setField(stack, "isContainedInArea", area.areaId);
              dropped.push(stack.stackId);
            }
          }),
        ]);
        continue;
      }
      const position = positions.get(stack.stackId);
      if (!position) continue;
      const split = splitOff(stack, ids, position, inside ? area.areaId : "none");
      if (inside) {
        unlinkFromArea(split.newStack);
        split.actions[0] = new TessilAction("STACK", "Drop", null, recordOf(split.newStack));
        dropped.push(split.newStack.stackId);
      }
      for (const item of split.newStack.items) selectNoteUnder(item.itemId, split.newStack.stackId);
      newStacks.push(split.newStack);
      add(split.actions);
    }
  }

  if (pairs.length) add(removeStaleStackIDs(pairs, "Drop"));
  if (collected.size) {
    setField(area, "connection", (area.connection ?? []).filter((id) => !collected.has(id)));
    for (const id of collected) {
      const record = deleteConnectionFromStore(id);
      if (record) add([record]);
    }
  }
  setField(area, "encompassingStacks", [...new Set([...dropped, ...area.encompassingStacks])]);
  addNewStack(newStacks);
  return true;
}

function stackDrop(args: DropArgs, details: DropTargetDetails | undefined, copy: boolean): void {
  if (!details?.id && !details?.noteID) {
    throw new Error("noteID and id is required on stackDrop", { cause: "missing props" });
  }
  const { stack: receiving } = getStackData(details.id ?? "");
  const stacks = getMapContent()?.stacks;
  if (!receiving || !stacks) return;
  const indexBefore = receiving.items.findIndex((item) => item.itemId === details.noteID);
  if (indexBefore < 0) return;
  dropInto("STACK", receiving, () => dropIntoStack(args, details, copy, receiving, stacks, indexBefore));
}

/** The drop of the selection before or after a note of `receiving`; false when nothing was inserted. */
function dropIntoStack(
  args: DropArgs,
  details: DropTargetDetails,
  copy: boolean,
  receiving: StackData,
  stacks: StackData[],
  indexBefore: number,
): boolean {
  const applyStyle = args.draggedItemProps?.applyStyle ?? {};
  const groups = draggedStacks();
  const inserted: ItemData[][] = [];
  const pairs: AreaAndEncompStacks[] = [];
  let receivingDragged = false;

  if (copy) {
    for (const { stack, notes } of groups) {
      const byId = new Map(stack.items.map((item) => [item.itemId, item]));
      const copies = notes.flatMap((note) => {
        const source = byId.get(note.contentID);
        if (!source) return [];
        return [{ ...source, itemId: createNewItemId("STACK", "Default"), connections: [], style: { ...source.style, ...applyStyle }, lastInteraction: new Date() }];
      });
      if (copies.length) inserted.push(copies);
    }
    selectedContentsStore.unselect();
  } else {
    const mapId = generalStore.mapID ?? undefined;
    for (const { stack, ids, whole } of groups) {
      if (ids.size === 0) continue;
      if (stack.stackId === receiving.stackId && ids.has(details.noteID!)) receivingDragged = true;
      const stackBefore = recordOf(stack);
      const moved = removeItemsFromStack(stack, ids)
        .reverse()
        .map((item) => ({ ...item, style: { ...item.style, ...applyStyle } }));
      inserted.push(moved);
      if (whole && stack.stackId !== receiving.stackId) {
        // An emptied source stack goes, and the service is told so.
        const index = stacks.indexOf(stack);
        if (index >= 0) deleteWithIndex(stacks, index);
        trackDeletedData("stacks", stack.stackId, mapId);
        if (isInArea(stack)) pairs.push({ areaID: stack.isContainedInArea, stackID: stack.stackId });
        add([new TessilAction("STACK", "Remove", stackBefore, null)]);
      } else if (stack.stackId !== receiving.stackId) {
        add([new TessilAction("STACK", "Drop", stackBefore, recordOf(stack))]);
      }
    }
  }
  if (!inserted.length) return false;

  const receivingIndex = receivingDragged
    ? indexBefore
    : receiving.items.findIndex((item) => item.itemId === details.noteID);
  let at = (receivingIndex < 0 ? indexBefore : receivingIndex) + (details.postion === "below" ? 1 : 0);
  const list = [...receiving.items];
  for (const items of inserted) {
    insertAtIndexPosition(list, at, items);
    at += items.length;
    for (const item of items) selectNoteUnder(item.itemId, receiving.stackId);
    if (!copy) add(updateConnectingNodeparentID(items, receiving.stackId));
  }
  setField(receiving, "items", list);
  if (pairs.length) add(removeStaleStackIDs(pairs, "Drop"));
  return true;
}

/** Puts the selection down where the drag ended; each drop that changes anything is one step. */
export function Drop(args: DropArgs, target: DropTarget, copy = false): void {
  switch (target.dropZone) {
    case "canvas":
      return canvasDrop(args, copy);
    case "area":
      return areaDrop(args, target.dropTargetDetails?.id, copy);
    case "stack":
      return stackDrop(args, target.dropTargetDetails, copy);
  }
}
