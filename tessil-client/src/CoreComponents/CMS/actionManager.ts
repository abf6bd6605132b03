/**
 * The window's history service: a buffer of records for the operation in progress and, per
 * map, the steps that can be undone and the steps that can be redone.
 */
import { generalStore } from "../../stores/generalStore";
import type { TAction, TStep } from "./actions";
import { createNewStepID } from "./actions";
import { redo as applyRedo, undo as applyUndo } from "./undoRedo";

export class History {
  /** Oldest first. */
  steps: TStep[] = [];
  /** The most recently undone last. */
  redoStack: TStep[] = [];
}
export type TActionHistory = History;

/** Merges the records of one operation: one per entity, first `before`, last `after`. */
function mergeRecords(records: readonly TAction[]): TAction[] {
  const byId = new Map<string, TAction>();
  for (const record of records) {
    const first = byId.get(record.id);
    byId.set(
      record.id,
      first
        ? { ...first, before: first.before ?? null, after: record.after ?? null }
        : record,
    );
  }
  return [...byId.values()];
}

export class ActionManager {
  readonly histories = new Map<string, History>();
  actionsBuffer: TAction[] = [];
  /** The map the buffered records were made for. */
  bufferMapId: string | null = null;
  readonly maxHistorySize = 1000;

  /** The history of a map (default the open map), made on first use. */
  getHistory(mapId: string | null = generalStore.mapID): History | undefined {
    if (!mapId) return undefined;
    let history = this.histories.get(mapId);
    if (!history) this.histories.set(mapId, (history = new History()));
    return history;
  }

  /** Appends one step of the merged records to a map's history (default the open map). */
  createNewStep(records: readonly TAction[], mapId: string | null = generalStore.mapID): void {
    const history = this.getHistory(mapId);
    if (!history || records.length === 0) return;
    history.redoStack = [];
    history.steps.push({ id: createNewStepID(), Actions: mergeRecords(records) });
    if (history.steps.length > this.maxHistorySize) {
      history.steps.splice(0, history.steps.length - this.maxHistorySize);
    }
  }

  /** Closes the buffer as one step into the history of the map it was recorded for. */
  closeBuffer(): void {
    const records = this.actionsBuffer;
    this.actionsBuffer = [];
    this.createNewStep(records, this.bufferMapId);
    this.bufferMapId = null;
  }
}

export class ActionManagerService {
  private manager: ActionManager | undefined;

  getManager(): ActionManager {
    this.manager ??= new ActionManager();
    return this.manager;
  }

  /**
   * Appends records to the buffer. Records left from another map are first closed as a step
   * of that map, so a step never mixes maps.
   */
  addNewActionToBuffer({ actions }: { actions: readonly TAction[] }): void {
    const manager = this.getManager();
    if (manager.actionsBuffer.length && manager.bufferMapId !== generalStore.mapID) manager.closeBuffer();
    if (!manager.actionsBuffer.length) manager.bufferMapId = generalStore.mapID;
    manager.actionsBuffer.push(...actions);
  }

  /** Makes one step of the buffered records, if any, and empties the buffer. */
  createNewStepFromBuffer(): void {
    this.getManager().closeBuffer();
  }

  /** Moves the newest step to the redo stack and reverts it on the open map. */
  undo(): void {
    const history = this.getManager().getHistory();
    const step = history?.steps.pop();
    if (!history || !step) return;
    history.redoStack.push(step);
    applyUndo(step);
  }

  /** Takes the last undone step back and applies it again on the open map. */
  redo(): void {
    const history = this.getManager().getHistory();
    const step = history?.redoStack.pop();
    if (!history || !step) return;
    applyRedo(step);
    history.steps.push(step);
  }
}

/** The window's single history service. */
export const actionManager = new ActionManagerService();
