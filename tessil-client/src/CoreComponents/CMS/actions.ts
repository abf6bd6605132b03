/** History records: one per changed entity, gathered into one step per user operation. */
import type { AreaData, ConnectionData, Name, PreviewData, StackData } from "../../stores/types";
import { getVersion, snapshot } from "valtio/vanilla";
import { deepClone } from "../../utils/helpers/deepClone";
import { newUuid } from "../../utils/helpers/uuid";
import { stampedCopyOf } from "./stampedCopies";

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
 * The copy of an entity that a history record keeps. A live store entity gives its store
 * snapshot: frozen, and sharing with earlier snapshots (and with the views, which render
 * the same ones) every part that has not changed since, so recording a change costs what
 * changed rather than a copy of the whole entity; a stack a lookup has just stamped gives
 * the equal copy kept at the stamp. Anything else is deep-copied, so later
 * changes of the original never reach the record.
 */
export function recordOf<T extends ContentEntity>(entity: T): T {
  if (getVersion(entity) === undefined) return deepClone(entity);
  return stampedCopyOf(entity) ?? (snapshot(entity) as T);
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
