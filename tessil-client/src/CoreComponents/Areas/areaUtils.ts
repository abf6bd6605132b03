import type { AreaData, NoteItemData, Position, Style, TSize } from "../../stores/types";
import { themeStore } from "../../stores/themeStore";
import { creatingAreaMode } from "../../stores/modeStore";
import { deepClone } from "../../utils/helpers/deepClone";
import { newUuid } from "../../utils/helpers/uuid";
import { recordFactory } from "../../utils/factoryFunctions/recordFactory";
import { ItemClass } from "../Item/noteUtils";
import { roundPosition } from "../stacks/stackUtils";
import { getScaleFromMatrix, getStoredMatrix } from "../Canvas/viewport";

/** "area_" + UUID. */
export const createNewAreaId = (): string => `area_${newUuid()}`;

/** The frame of an area made by the plain creation form. */
export const DEFAULT_AREA_FRAME: Style = { border: { thickness: "_2", color: "#f0ead6" } };

const DEFAULT_AREA_SIZE: TSize = { width: 400, height: 400 };
const HEADLINE_AREA_SIZE: TSize = { width: 250, height: 100 };

/**
 * The size of a new area: a given size is in screen pixels at `zoom`; the fixed sizes (the
 * default, and the headline form's whatever the size) are world units.
 */
export function areaSize(size: Partial<TSize> | undefined, zoom: number, headlineForm: boolean): TSize {
  if (headlineForm) return { ...HEADLINE_AREA_SIZE };
  const scale = zoom || 1;
  if (size?.width && size.height) return { width: size.width / scale, height: size.height / scale };
  return { ...DEFAULT_AREA_SIZE };
}

export interface AreaOptions {
  isAreaAndTitle?: boolean;
  withHeadlineStack?: boolean;
  encompassingStack?: readonly string[];
  useAreaID?: string;
}

function titleNote({ isAreaAndTitle, withHeadlineStack }: AreaOptions): NoteItemData | null {
  if (withHeadlineStack) {
    const style: Style = {
      ...deepClone(themeStore.styleObjects[0]),
      fillColor: themeStore.canvasBackgroundColor,
    };
    return new ItemClass({ newNote: true, parenType: "AREA", itemType: "headline", style }) as NoteItemData;
  }
  if (isAreaAndTitle) {
    return new ItemClass({ newNote: true, parenType: "AREA", itemType: "titleNote" }) as NoteItemData;
  }
  return null;
}

/** The area factory. */
export const AreaObj = recordFactory(
  (position: Position, size?: Partial<TSize>, style: Style = {}, ops: AreaOptions = {}): AreaData => {
    const now = new Date();
    return {
      areaId: ops.useAreaID || createNewAreaId(),
      name: "AREA",
      position: roundPosition(position),
      // At the open map's zoom, in the headline form while area creation is in it.
      size: areaSize(size, getScaleFromMatrix(getStoredMatrix()), creatingAreaMode.areaAndStack),
      style,
      titleNote: titleNote(ops),
      encompassingStacks: [...(ops.encompassingStack ?? [])],
      isAreaAndStack: Boolean(ops.withHeadlineStack),
      stamps: [],
      connection: [],
      lastInteraction: now,
      lastSync: now,
      delete: false,
    };
  },
);

export interface Box {
  x: number;
  y: number;
  width: number;
  height: number;
}

/** True when the target's position lies in the box, edges included. */
export function withinBox(box: Box, { position }: { position: Position }): boolean {
  return (
    box.x <= position.x &&
    position.x <= box.x + box.width &&
    box.y <= position.y &&
    position.y <= box.y + box.height
  );
}
