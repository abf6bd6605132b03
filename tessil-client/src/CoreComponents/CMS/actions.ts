/** History records: one per changed entity, gathered into one step per user operation. */
import type { AreaData, ConnectionData, Name, PreviewData, StackData } from "../../stores/types";
import { getVersion, snapshot } from "valtio/vanilla";
import { asImmutable, isImmutable } from "../../utils/helpers/immutable";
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
 * gives its store snapshot (the very object the views render while it does not change),
 * anything else `frozenFieldsCopy`. Later changes of the entity replace its fields and never
 * reach the record. The entity itself is never changed: an entity being made is passed
 * through `storeEntity` first, which freezes its values for the store and the record alike.
 */
export function recordOf<T extends ContentEntity>(entity: T): T {
  if (getVersion(entity) !== undefined) return snapshot(entity) as T;
  return frozenFieldsCopy(entity);
}

const isNested = (value: unknown): value is object => typeof value === "object" && value !== null && !(value instanceof Date);

/**
 * A frozen copy of an entity that is not in a store, sharing its immutable values; a value
 * still open to writes (its maker skipped `storeEntity`) is copied and frozen, and the miss
 * is reported in development and tests.
 */
export function frozenFieldsCopy<T extends object>(entity: T): T {
  const copy = { ...entity } as Record<string, unknown>;
  for (const key of Object.keys(copy)) {
    const value = copy[key];
    if (!isNested(value) || isImmutable(value)) continue;
    if (import.meta.env.DEV || import.meta.env.MODE === "test") console.error(`Recorded entity field "${key}" is not immutable: pass the entity through storeEntity first`);
    copy[key] = asImmutable(structuredClone(value));
  }
  return Object.freeze(copy) as T;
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
