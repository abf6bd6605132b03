import type { AreaData, NoteItemData, Position, Style, TSize } from "../../stores/types";
import { themeStore } from "../../stores/themeStore";
import { deepClone } from "../../utils/helpers/deepClone";
import { newUuid } from "../../utils/helpers/uuid";
import { recordFactory } from "../../utils/factoryFunctions/recordFactory";
import { ItemClass } from "../Item/noteUtils";
import { roundPosition } from "../stacks/stackUtils";

/** "area_" + UUID. */
export const createNewAreaId = (): string => `area_${newUuid()}`;

/**
 * What the size rule reads from stores that sit above this module: the open map's zoom and
 * whether area creation is in its headline form. The viewport and the mode store point
 * these at themselves when they load.
 */
export const areaSizeContext = {
  zoom: (): number => 1,
  isHeadlineForm: (): boolean => false,
};

const DEFAULT_AREA_SIZE: TSize = { width: 400, height: 400 };
const HEADLINE_AREA_SIZE: TSize = { width: 250, height: 100 };

/** A given size is in screen pixels at the current zoom; the fixed sizes are world units. */
function areaSize(size?: Partial<TSize>): TSize {
  if (areaSizeContext.isHeadlineForm()) return { ...HEADLINE_AREA_SIZE };
  const zoom = areaSizeContext.zoom() || 1;
  if (size?.width && size.height) return { width: size.width / zoom, height: size.height / zoom };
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
      size: areaSize(size),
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
