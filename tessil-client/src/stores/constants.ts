/** Constants of the map document model. */
import type { BorderWeight, Indentation, ItemType, OS, Telements, TextAlignment } from "./types";
import type { RichTextDocument } from "./types";

/** Item sizes in world px. */
export const cNoteConfig = { WIDTH: 250, MAXWIDTH: 1000, MAXHEIGHT: 600, HEIGHT: 200 } as const;
/** Smallest and largest font size in px. */
export const cFontSize = [8, 72] as const;
/** Smallest and largest drop-shadow intensity. */
export const cShadowIntensity = [3, 15] as const;
/** The alignment cycle. */
export const cAlignments: readonly TextAlignment[] = ["left", "center", "right", "justify"];
export const cBorderWeight: readonly BorderWeight[] = ["_0", "_1", "_2", "_3", "_4", "_5"];
export const cIndentation: readonly Indentation[] = ["_0", "_1", "_2", "_3", "_4", "_5", "_6", "_7"];
/** Name of the command modifier key per operating system. */
export const cMODKEYS: Readonly<Record<OS, string>> = {
  MacOS: "meta",
  Windows: "Control",
  Linux: "Control",
  UNIX: "Control",
};
/** Identifier prefix → selection kind. */
export const cSelectedContentType: Readonly<Record<string, Telements>> = {
  item: "Note",
  area: "Area",
  connection: "connection",
  preview: "Preview",
};
export const cDragpreviewStyle = { opacity: "0.6" } as const;
/** `textContent` of image items. */
export const imageTag = "_IMAGE";
/** The empty note document. */
export const cEmptySlate: RichTextDocument = [{ type: "Paragraph", children: [{ text: "" }] }];
/** Class of every map node element. */
export const cGeneralElClassName = "MAPNODE";
/** Placeholder text of an empty note by role. */
export const cSLATE_PLACEHOLDER: Readonly<Record<ItemType, string>> = {
  Default: "New Note",
  label: "Label",
  stamp: "New Stamp ",
  titleNote: "Title Note",
  headline: "Stack + Area",
};
