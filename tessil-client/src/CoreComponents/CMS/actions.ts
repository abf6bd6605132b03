/** History records: one per changed entity, gathered into one step per user operation. */
import type { AreaData, ConnectionData, Name, PreviewData, StackData } from "../../stores/types";
import { getVersion, snapshot } from "valtio/vanilla";
import { storeEntity } from "../../stores/entityValues";
import { newUuid } from "../../utils/helpers/uuid";

export type TActionType =
  | "Remove"
  | "Drop"
  | "New Note"
  | "Edit Note"
  | "New Area"
  | "New Connection"
  | "Style"
  | "resize"
  | "paste"
  | "update connection"
  | "update stack"
  | "Multi Note split";

/** A top-level entity of a map's content. */
export type ContentEntity = StackData | AreaData | ConnectionData | PreviewData;

/** The identifier field of each entity kind. */
export const ID_FIELD_OF: Readonly<Record<Name, string>> = {
  AREA: "areaId",
  STACK: "stackId",
  CONNECTION: "connectionId",
  PREVIEW: "previewId",
};

export interface TAction {
  contentType: Name;
  /** Informational only: undo and redo never read it. */
  type: TActionType;
  id: string;
  /** The entity before the change; null when the operation created it. */
  before: ContentEntity | null;
  /** The entity after the change; null when the operation removed it. */
  after: ContentEntity | null;
  timestamp: Date;
}

export interface TStep {
  id: string;
  Actions: TAction[];
}

const idOf = (contentType: Name, entity: ContentEntity | null | undefined): string | undefined => {
  const id = entity ? (entity as unknown as Record<string, unknown>)[ID_FIELD_OF[contentType]] : undefined;
  return typeof id === "string" ? id : undefined;
};

/** The entity's identifier, from `before` when present, else from `after`. */
export function createActionid(
  contentType: Name,
  before: ContentEntity | null | undefined,
  after: ContentEntity | null | undefined,
): string {
  return (before ? idOf(contentType, before) : idOf(contentType, after)) ?? "";
}

export const createNewStepID = (): string => `step${newUuid()}`;

/**
 * The copy of an entity that a history record keeps. An entity's fields hold immutable
 * values (see entityValues), so a copy of its fields shares them all: a live store entity
 * gives its store snapshot (frozen, and the very object the views render while it does
 * not change), anything else a frozen copy of its fields, which are made immutable first.
 * Later changes of the entity replace its fields and never reach the record.
 */
export function recordOf<T extends ContentEntity>(entity: T): T {
  if (getVersion(entity) !== undefined) return snapshot(entity) as T;
  return Object.freeze({ ...storeEntity(entity) });
}

/** The record of `entity` (of kind `contentType`) before and after `change` runs on it. */
export function recordChange<T extends ContentEntity>(
  contentType: Name,
  type: TActionType,
  entity: T,
  change: (entity: T) => void,
): TessilAction {
  const before = recordOf(entity);
  change(entity);
  return new TessilAction(contentType, type, before, recordOf(entity));
}

/**
 * One history record. `before` and `after` are copies the caller has made (`recordOf`);
 * they are stored as given and never changed.
 */
export class TessilAction implements TAction {
  readonly id: string;
  readonly before: ContentEntity | null;
  readonly after: ContentEntity | null;
  readonly timestamp = new Date();

  constructor(
    readonly contentType: Name,
    readonly type: TActionType,
    before: ContentEntity | null | undefined,
    after: ContentEntity | null | undefined,
  ) {
    this.before = before ?? null;
    this.after = after ?? null;
    this.id = createActionid(contentType, before, after);
  }
}
