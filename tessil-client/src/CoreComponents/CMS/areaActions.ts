/** Adding an area at a point of the screen, and appending ready-made entities. */
import type { AreaData, ConnectionData, ContentKind, Position, PreviewData, StackData, TSize } from "../../stores/types";
import { getMapContent } from "../../stores/mapDocument";
import { setField, storeEntity } from "../../stores/entityValues";
import { selectedContentsStore } from "../../stores/selectionStore";
import { AreaObj, DEFAULT_AREA_FRAME } from "../Areas/areaUtils";
import { transformedMouseCordinates } from "../Canvas/viewport";
import { getStackData } from "./lookups";
import { selectedNotesByParent } from "./selectionReads";

export interface NewAreaOptions {
  isStackAndArea?: boolean;
  withTitleNote?: boolean;
  withSelected?: boolean;
}

/**
 * Adds an area at a window point (through the stored viewport), optionally adopting the
 * selected notes' stacks, and selects its title or headline note alone. Records nothing:
 * an area with a headline enters the history at its headline's first commit.
 */
export function addNewArea(
  screenPoint: Position,
  size?: Partial<TSize>,
  { isStackAndArea = false, withTitleNote = false, withSelected = false }: NewAreaOptions = {},
): AreaData | undefined {
  const map = getMapContent();
  if (!map) return undefined;
  const area = AreaObj(transformedMouseCordinates(screenPoint), size, isStackAndArea ? {} : structuredClone(DEFAULT_AREA_FRAME), {
    isAreaAndTitle: withTitleNote,
    withHeadlineStack: isStackAndArea,
  });
  if (withSelected) {
    for (const parentId of selectedNotesByParent().keys()) {
      const { stack } = getStackData(parentId);
      if (!stack) continue;
      setField(stack, "isContainedInArea", area.areaId);
      area.encompassingStacks.push(stack.stackId);
    }
  }
  if (area.titleNote) {
    selectedContentsStore.select({ contentID: area.titleNote.itemId, type: "Note", parentType: "AREA", parentID: area.areaId });
  }
  map.areas.push(storeEntity(area));
  return area;
}

type Entity = StackData | AreaData | ConnectionData | PreviewData;

/** Appends an entity to a list of the open map; the caller records. */
export function AddToCMS(list: ContentKind, entity: Entity): void {
  const map = getMapContent();
  if (!map) return;
  const target = map[list] as Entity[] | undefined;
  storeEntity(entity);
  if (target) target.push(entity);
  else (map as unknown as Record<string, Entity[]>)[list] = [entity];
}
