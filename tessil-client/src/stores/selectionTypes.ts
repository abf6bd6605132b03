import type { AreaData, ConnectionData, ParentType, StackData, Telements } from "./types";

/** The selection kinds, in the order every listing across kinds follows. */
export const SELECTION_KINDS = ["Note", "Area", "Preview", "connection", "Button"] as const;
export type SelectedContentType = Telements;

/** One selected thing. */
export interface SelectedContent {
  contentID: string;
  /** "Image" and "Button" items are selected under "Note". */
  type: SelectedContentType | "Image";
  parentType: ParentType;
  parentID: string;
}

/** One map's selection: per kind, entries by identifier in selection order. */
export type TSelected = Record<SelectedContentType, Map<string, SelectedContent>>;

/** Entity kind → selection kind. */
export const cMapNameToSelectedType = {
  AREA: "Area",
  CONNECTION: "connection",
  PREVIEW: "Preview",
  STACK: "Note",
} as const satisfies Record<string, SelectedContentType>;

/** Entities by kind and identifier: the clipboard's and the template buffer's content. */
export interface EntityBuffer {
  AREA: Map<string, AreaData> | null;
  CONNECTION: Map<string, ConnectionData> | null;
  STACK: Map<string, StackData> | null;
}
