/** Records of the per-map stores and of change tracking. */
import type { DateLike } from "./dates";
import type {
  AreaData,
  ConnectionData,
  IconType,
  MapContentData,
  MapPreviewImg,
  PreviewData,
  StackData,
  TPosition,
} from "./map";

export interface OuterBoundsOfContent {
  centerPosition: TPosition;
  topLeftPosition: TPosition;
  bottomRightPosition: TPosition;
}

/** One map's state record, kept in `currentMapStateStore` under the map's identifier. */
export interface CurrentMapStateStore {
  mapId: string;
  name: string;
  lastInteraction?: DateLike;
  lastSync?: DateLike;
  icon?: IconType;
  mapPreview?: MapPreviewImg;
  canvas?: { CanvasTransform: string };
  /** The older selection list; the selection itself lives in the selection store. */
  selected: string[];
  isCalculatingDistance: boolean;
  initialPosition: TPosition;
  isEmptyMap: boolean;
  outerBoundsOfContent: OuterBoundsOfContent;
  version: number;
  needToSync: boolean;
  isNew: boolean;
}

export interface ContentHistoryNode {
  snapshot: MapContentData;
  createdAt: DateLike;
  updatedAt?: DateLike;
}

/** One map's content record: the content and a history slot that nothing reads. */
export interface CurrentMapContentStoreWithHistory {
  value: MapContentData;
  history?: {
    wip?: MapContentData;
    nodes: ContentHistoryNode[];
    index: number;
  };
}

/** Map identifier → content record. */
export type CurrentMapContentStore = Record<string, CurrentMapContentStoreWithHistory>;

/** Persistence status carried by both per-map stores. */
export interface PersistStatus {
  version: number;
  status: "loading" | "loaded";
  loading: boolean;
  loaded: boolean;
  error: unknown;
}

export type ChangeType = "set" | "delete" | "resolve" | "reject";

/** One recorded change of an entity. */
export interface PendingChange<T = unknown> {
  changeId: string;
  data: T;
  changeType?: ChangeType;
  /** When the change was first recorded. */
  lastInteraction?: DateLike;
}

/** The changes awaiting the next save, by kind and entity identifier. */
export interface PendingChanges {
  areas: Record<string, PendingChange<AreaData>[]>;
  previews: Record<string, PendingChange<PreviewData>[]>;
  stacks: Record<string, PendingChange<StackData>[]>;
  connections: Record<string, PendingChange<ConnectionData>[]>;
}

/** Entity kinds as change tracking and deletion name them. */
export type ContentKind = keyof PendingChanges;

/** Identifiers deleted since the last save. */
export interface DeletedData {
  stacks: Set<string>;
  areas: Set<string>;
  previews: Set<string>;
  connections: Set<string>;
}

/** Where an anchored pop-up is placed, in world px. */
export interface AnchorPosition {
  x: number;
  y: number;
  midY?: number;
  midX?: number;
}
