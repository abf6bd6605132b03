/** Turning a note's stack into an area headed by that note. */
import { toast } from "sonner";
import { currentMapStateStore } from "../../stores/mapDocument";
import { imageTag } from "../../stores/constants";
import { setField, storeEntity } from "../../stores/entityValues";
import { generalStore } from "../../stores/generalStore";
import type { SelectedContent } from "../../stores/selectionStore";
import type { Position, TSize } from "../../stores/types";
import { trackDeletedData } from "../../utils/mapStoreFN/trackingChanges";
import { AreaObj } from "../Areas/areaUtils";
import { TessilAction, recordOf } from "../CMS/actions";
import { AddToCMS } from "../CMS/areaActions";
import { addToStep, inOneStep } from "../CMS/historySteps";
import { getStackData } from "../CMS/lookups";
import { removeConnectionAndConnectingNode, removeItemsFromStack } from "../CMS/removal";
import { getNormalizedCoordinates } from "../Canvas/viewport";

export const CONVERSION_REFUSALS = {
  notInStack: "Can only convert notes in stacks",
  image: "cannot convert image to headline",
  inArea: "cannot create stackheadline within an area",
  single: "cannot convert single stack to Area + headline stack",
} as const;

/**
 * The area's rectangle on screen for a stack drawn at `rect`: half the stack's size of room
 * above and left of it, and a size that leaves room to the right and below.
 */
export function headlineAreaRect(rect: Pick<DOMRect, "x" | "y" | "width" | "height">): { topLeft: Position; size: TSize } {
  const { x, y, width: w, height: h } = rect;
  return {
    topLeft: { x: x - w / 2, y: y - h / 2 },
    size: { width: Math.floor(w + w / 1.2), height: Math.floor(h + h / 2.5) },
  };
}

/**
 * Makes the note the headline of a new area that holds the rest of its stack, as one step
 * (the stack's "update stack" record, the records of the note's connections, which go with it
 * as a deleted note's would, then the area's "New Area"). The selection stays as it is and no
 * editor opens. Refusals are told by toasts; a missing stack, note or stack element ends it
 * silently.
 */
export function convertToStackheadline({ contentID, parentID, parentType }: SelectedContent): void {
  if (parentType !== "STACK") return void toast.info(CONVERSION_REFUSALS.notInStack);
  const { stack } = getStackData(parentID);
  const note = stack?.items.find((item) => item.itemId === contentID);
  if (!stack || !note) return;
  if (note.content?.textContent === imageTag) return void toast.info(CONVERSION_REFUSALS.image);
  if (stack.isContainedInArea && stack.isContainedInArea !== "none") return void toast.info(CONVERSION_REFUSALS.inArea);
  if (stack.items.length === 1) return void toast.info(CONVERSION_REFUSALS.single);
  const element = document.getElementById(stack.stackId);
  if (!element) return;

  const mapId = generalStore.mapID;
  const { topLeft, size } = headlineAreaRect(element.getBoundingClientRect());
  const transform = mapId ? currentMapStateStore[mapId]?.canvas?.CanvasTransform : undefined;
  const point = getNormalizedCoordinates(transform, topLeft.x, topLeft.y);

  inOneStep(() => {
    const before = recordOf(stack);
    const area = AreaObj(point, size, {}, { withHeadlineStack: true, encompassingStack: [stack.stackId] });
    setField(area, "titleNote", { ...area.titleNote!, content: note.content, newNote: false });
    const connectionIds = [...(note.connections ?? [])];
    // A connection between two notes of this stack is covered by the stack's own record.
    const connectionRecords = removeConnectionAndConnectingNode(connectionIds, false, new Set([note.itemId])).actions.filter(
      (action) => !(action.contentType === "STACK" && action.id === stack.stackId),
    );
    removeItemsFromStack(stack, [note.itemId]);
    setField(stack, "isContainedInArea", area.areaId);
    AddToCMS("areas", storeEntity(area));
    addToStep([new TessilAction("STACK", "update stack", before, recordOf(stack)), ...connectionRecords, new TessilAction("AREA", "New Area", null, recordOf(area))]);
    for (const id of connectionIds) trackDeletedData("connections", id, mapId ?? undefined);
  });
}
