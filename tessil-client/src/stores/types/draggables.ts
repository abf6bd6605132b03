/** What a drag carries from its source to its target. */
import type { AreaData, BaseDraggable, ItemData, Position, PreviewData, Style } from "./map";

/** A note, an image or a link button of a stack; `type` is the item's own type ("Button" too). */
export interface DraggedItem extends Omit<BaseDraggable, "type"> {
  type: ItemData["type"];
  item: ItemData;
  /** The item's stack. */
  parentID: string;
  /** The stack's area, or "none". */
  isContainedInArea?: string;
  /** The indentation a drop into a stack gives the note, filled in by the receiving note. */
  applyStyle?: Partial<Style>;
}

export interface DraggedArea extends BaseDraggable {
  type: "Area";
  style: Style;
  areaId: string;
  width: number;
  height: number;
  position: Position;
  /** The area's fill colour, if it has one. */
  backgroundColor: string | undefined;
  fillColor?: string;
  /** The area's border colour, else the theme's default colour. */
  defaultTextColor: string;
  /** Alt was held when the drag began. */
  createDuplicate: boolean;
  encompassingStacks: AreaData["encompassingStacks"];
}

export interface DraggedPreview extends BaseDraggable {
  type: "Preview";
  preview: PreviewData;
}

export type TDraggedProperties = DraggedItem | DraggedArea | DraggedPreview;

/** A dashboard card ("Map", "Folder") or a mapshot card ("MapShot"): a copy of its page element. */
export interface DraggedCard extends BaseDraggable {
  type: "Map" | "Folder" | "MapShot";
  item: HTMLElement;
}
