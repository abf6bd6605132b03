/** The records of a map's content: stacks, items, areas, connections and previews. */
import type { DateLike } from "./dates";
import type {
  BorderWeight,
  DraggableType,
  Indentation,
  ItemType,
  Name,
  TconnectionNodeType,
  TconnectionSvgType,
  TextAlignment,
} from "./enums";
import type { RichTextDocument } from "./richText";

export interface Position {
  x: number;
  y: number;
}
export type TPosition = Position;
export interface TSize {
  width: number;
  height: number;
}
/** A connection identifier: "connection_" + a decimal number. */
export type ConnectionID = string;

/** Icon of a map, a folder or a link button. */
export interface IconType {
  /** The emoji character, or the name of an icon of the icon library. */
  name: string;
  type: "emoji" | "icon" | (string & {});
  /** The icon's colour; empty for an emoji. */
  color: string;
}

export interface OverrideOptions {
  affectBorder?: boolean;
  affectFillColor?: boolean;
  affectSize?: boolean;
  affectFade?: boolean;
  affectTextColor?: boolean;
  affectFormatting?: boolean;
  affectAlignment?: boolean;
}

export interface BorderStyle {
  thickness?: BorderWeight;
  color?: string;
  isSquared?: boolean;
  hasDropShadow?: boolean;
  dropShadowIntensity?: number;
  borderStyle?: "dashed";
  isVisible?: boolean;
}

export interface NoteFormatting {
  isBold?: boolean;
  isItalic?: boolean;
  isUnderlined?: boolean;
  isStrikeThrough?: boolean;
  isLink?: boolean;
}

/** Visual style of an item, area or preview; presets and shortcuts are partial styles. */
export interface Style {
  name?: string;
  assignedHotkey?: string[];
  border?: BorderStyle;
  height?: number;
  isGlowing?: boolean;
  fillColor?: string;
  indentation?: Indentation;
  textColor?: string;
  textAlignment?: TextAlignment;
  fontSize?: number;
  customWidth?: number;
  wrap?: boolean;
  faded?: boolean;
  isTask?: boolean;
  formattingOfTheEntireNote?: NoteFormatting;
  override?: boolean;
  overrideOptions?: OverrideOptions;
}

/** Fields common to stacks, areas, connections and previews. */
export interface BaseElement {
  lastInteraction: DateLike;
  name: Name;
  delete?: boolean;
  position: TPosition;
}

export interface BaseItemData {
  itemId: string;
  role: ItemType;
  connections?: ConnectionID[];
  style?: Style;
  /** Always (0, 0): items are laid out by their stack. */
  position: TPosition;
  lastInteraction: DateLike;
  delete: boolean;
  /** True until the item's text is first committed. */
  newNote: boolean;
}

export interface NoteItemData extends BaseItemData {
  type: "Note";
  content: {
    /** Null: the note was never edited. */
    slateContent: RichTextDocument | null;
    textContent?: string | null;
  };
}

/** Image items are built like notes holding one image block; `textContent` is "_IMAGE". */
export interface ImageItemData extends BaseItemData {
  type: "Image";
  content: {
    slateContent: RichTextDocument | null;
    textContent?: string | null;
    /** Declared by the model, never used. */
    src?: string;
  };
}

export interface OpenGraphData {
  ogTitle?: string;
  ogDescription?: string;
  ogImage?: string;
  ogUrl?: string;
  ogType?: string;
  ogSiteName?: string;
  favicon?: string;
  requestUrl?: string;
  ogDate?: string;
}

export type ButtonAction = "play_video_in_map" | "open_in_browser" | "open_in_preview";

export interface ButtonItemData extends BaseItemData {
  type: "Button";
  url?: string;
  content: {
    slateContent: RichTextDocument | null;
    textContent?: string | null;
    ogData?: OpenGraphData | null;
    loading?: boolean;
    icon?: IconType;
    action?: ButtonAction;
  };
}

export type ItemData = NoteItemData | ImageItemData | ButtonItemData;
export type ItemKind = ItemData["type"];

export interface StackData extends BaseElement {
  name: "STACK";
  stackId: string;
  /** The holding area's identifier, or "none". */
  isContainedInArea: string;
  items: ItemData[];
  isCollapsed?: boolean;
  /** A title-note stack refuses new notes. */
  isTitleNote: boolean;
  lastSync?: DateLike;
  map?: { mapId: string; name: string };
  _id?: string;
}

export interface AreaData extends BaseElement {
  name: "AREA";
  areaId: string;
  size: TSize;
  titleNote?: NoteItemData | null;
  stamps: string[];
  style: Style;
  encompassingStacks: string[];
  isAreaAndStack: boolean;
  isCollapsed?: boolean;
  connection?: ConnectionID[];
  lastSync?: DateLike;
}

/** One end of a connection. */
export interface IconnectionNode {
  /** The item's or the area's identifier. */
  nodeId: string;
  /** The item's stack, or the area itself. */
  parentID: string;
  nodeType?: TconnectionNodeType;
  pointing?: boolean;
}

/** Connections carry no position and no delete flag. */
export interface ConnectionData extends Omit<BaseElement, "position"> {
  name: "CONNECTION";
  connectionId: ConnectionID;
  type: TconnectionSvgType;
  from: IconnectionNode;
  to: IconnectionNode;
  isDouble?: boolean;
  position?: TPosition;
}

export interface WebPreviewContent {
  type: "Web Page" | "Video";
  link: string;
  title: string;
}

export interface MapPreviewContent {
  type: "Map";
  title: string;
  mapId: string;
  link?: string;
}

export type PreviewType =
  | "Web Page"
  | "Video"
  | "PDF"
  | "Map"
  | "Excalidraw"
  | "Ravelo"
  | "Ravelo Reader";

export interface PreviewData extends BaseElement {
  name: "PREVIEW";
  previewId: string;
  type: PreviewType;
  content: WebPreviewContent | MapPreviewContent;
  size: TSize;
  style?: Style;
  connections: ConnectionData[];
  scrollPosition: TPosition;
}

/** A map's thumbnail. */
export interface MapPreviewImg {
  url: string;
  /** ISO text of the upload time. */
  lastUpdated: string;
}

/** One map's content as the content store holds it. */
export interface MapContentData {
  stacks: StackData[];
  areas: AreaData[];
  connections: ConnectionData[];
  /** A content may lack previews until its first preview. */
  previews: PreviewData[];
  mapPreview?: MapPreviewImg;
}

/** A named, key-bound style of the user or of a theme. */
export interface StyleShortcut {
  _id: string;
  id: string;
  isActive: boolean;
  name: string;
  /** JSON text of a partial `Style`. */
  styleObject: string;
  shortcut: string;
  alternativeShortcut: string;
}

/** A map's theme as the service serves it. */
export interface MapTheme {
  accountId: string;
  canvasBackground: string;
  canvasBackgroundColor: string;
  colorPalette: string[];
  defaultColor: string;
  defaultItemWidth: number;
  /** With its unit, for example "16px". */
  fontSize: string;
  id: string;
  isDefault: boolean;
  name: string;
  userId: string;
  _id: string;
  styleShortcuts?: StyleShortcut[];
}

/** A whole map as kept locally and exchanged with the service. */
export interface MapData {
  mapId: string;
  name: string;
  icon?: IconType;
  folderId?: string;
  lastInteraction?: DateLike;
  lastSync?: DateLike;
  canvas?: { CanvasTransform: string };
  stacks?: StackData[];
  areas?: AreaData[];
  previews?: PreviewData[];
  connections?: ConnectionData[];
  theme?: MapTheme;
  isInQuickAccess?: boolean;
  version?: number;
  createdAt?: string;
  needToSync?: boolean;
  isNew?: boolean;
}

/** A drag payload. */
export interface BaseDraggable {
  type: DraggableType;
  id: string;
  style?: Style;
}
