/** Small enumerations of the map document model. */

/** Entity kind; also the content type of undo records. */
export type Name = "AREA" | "STACK" | "CONNECTION" | "PREVIEW";
/** Parent kind of an item: items live in a "STACK" or as an "AREA" title. */
export type ParentType = Name;
/** Item role: the `role` field and the last part of an item identifier. */
export type ItemType = "Default" | "stamp" | "label" | "titleNote" | "headline";
/** Selection kind of a thing on the canvas. */
export type Telements = "Note" | "Area" | "Preview" | "connection" | "Button";
/** Drag payload kinds. */
export type DraggableType = "Note" | "Area" | "Image" | "Preview" | "MapShot" | "Map" | "Folder";
/** Where lookups and pastes take entities from. */
export type TSource = "TessilClipboard" | "selectedStore" | "Template";
export type OS = "Windows" | "MacOS" | "UNIX" | "Linux";
export type TconnectionSvgType = "arrow" | "line";
export type TconnectionNodeType = "AREA" | "STACK";
/** Border thickness step, drawn as 0, 2, 3, 4, 6 and 8 px. */
export type BorderWeight = "_0" | "_1" | "_2" | "_3" | "_4" | "_5";
export type Indentation = "_0" | "_1" | "_2" | "_3" | "_4" | "_5" | "_6" | "_7";
export type ColorSelectionActions = "CLOSE" | "BORDER" | "FILL" | "TEXT";
export type ContextMenuContext =
  | "largeItem"
  | "customComponent"
  | "quickAccess"
  | "mapshotItem"
  | "sequenceItem"
  | "selectedItems"
  | "nothingSelected"
  | "openMenu";
/** Steps of creating a map or folder inline on the dashboard. */
export type folderMapCreationFlow =
  | "createFolderButton"
  | "titleInput"
  | "emojiInputTemp"
  | "iconOrEmojiSelection"
  | "createMapButton";
export type TextAlignment = "left" | "center" | "right" | "justify";

/** Drag type constants used by drag sources and targets. */
export const DRAGABLES = {
  AREA: "Area",
  NOTES: "Note",
  MAP: "Map",
  FOLDER: "Folder",
  PREVIEW: "Preview",
} as const;
export type DRAGABLES = (typeof DRAGABLES)[keyof typeof DRAGABLES];
