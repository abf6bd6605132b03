/**
 * The entry steps of the synchronisation machine. Each step does its work and answers the
 * event the machine sends itself next, and whether the map may now be shown.
 */
import { logger } from "quillo-common-components";
import {
  getCmss,
  getCurrentMapData,
  getOldestLastSync,
  updateAfterSuccessfulSync,
  updateCmcsAndCmssWithLoadedMapData,
} from "../../stores/mapStore";
import { removeMapBeingLoaded } from "../../stores/generalStore";
import type { MapData } from "../../stores/types";
import {
  confirmSaved,
  getDeletedItems,
  getPendingChanges,
  hasDoubtfulChanges,
  isPendingChangesEmpty,
  restorePending,
  settleDoubtfulChanges,
  takePendingForSave,
} from "../../utils/mapStoreFN/trackingChanges";
import { retryWithBackoff } from "../../utils/helpers/retry";
import { compareLastSyncAndLastInteractionOfBothMaps, serviceSyncedSince } from "./decision";
import type { StepName, SyncEvent } from "./events";
import { buildMapSavePayload, buildWholeMapPayload, type LocalMap } from "./payloads";

export interface ServiceStamps {
  lastSync: string | null;
  lastInteraction: string | null;
}

/** What the steps need of the web service and the page. */
export interface SyncServices {
  isOnline: () => boolean;
  /** A fresh read of the service's stamps; rejects when it fails. */
  fetchStamps: (mapId: string) => Promise<unknown>;
  /** A fresh read of the whole map (it refreshes the cached read too); rejects when it fails. */
  fetchMap: (mapId: string) => Promise<unknown>;
  /** One attempt of the save write. */
  save: (payload: unknown) => Promise<unknown>;
  saveMapScreenshot: (mapId: string) => void;
  /** Brings stored changes that this window now answers for (their window is gone) into memory. */
  takeOverLeftChanges?: (mapId: string) => Promise<void>;
}

export interface StepResult {
  event: SyncEvent;
  /** The map may be shown from now on. */
  ready?: boolean;
}

export const SAVE_FAILED_LOG = "Failed to save map after retries:";

const idle = (prev?: StepName, ready = false): StepResult => ({ event: prev ? { type: "IDLE", prev } : { type: "IDLE" }, ...(ready ? { ready } : {}) });
const failed = (prev: StepName, retry: boolean): StepResult => ({ event: { type: "ERROR", prev, retry } });

/** Offline: the map shows from its local copy and the pass ends. */
function offline(mapId: string, prev: StepName): StepResult {
  removeMapBeingLoaded(mapId);
  return idle(prev, true);
}

const hasText = (value: unknown): boolean => typeof value === "string" || value instanceof Date;

/** The stamp answer, or an error: an answer without stamps counts as a failed read. */
function readStamps(answer: unknown): ServiceStamps {
  const stamps = answer as Partial<ServiceStamps> | null;
  if (typeof stamps !== "object" || stamps === null || !(hasText(stamps.lastSync) || hasText(stamps.lastInteraction))) {
    throw new Error("The service answered no stamps for this map");
  }
  return { lastSync: stamps.lastSync ?? null, lastInteraction: stamps.lastInteraction ?? null };
}

const LISTS = ["stacks", "areas", "previews", "connections"] as const;

/** A whole map from the service, or an error for anything that is not one. */
function readServiceMap(answer: unknown): MapData {
  const map = answer as Partial<MapData> | null;
  if (typeof map !== "object" || map === null || Array.isArray(map) || typeof map.mapId !== "string") {
    throw new Error("The service answered no map");
  }
  if (LISTS.some((list) => !Array.isArray(map[list]))) throw new Error("The service's map has malformed content lists");
  return map as MapData;
}

const pendingOf = (mapId: string): boolean =>
  !isPendingChangesEmpty(getPendingChanges(mapId)) || Object.values(getDeletedItems(mapId)).some((ids) => ids.length > 0);

/** The machine's steps for one map; the last stamp read is kept for the comparison. */
export function createSyncSteps(mapId: string, services: SyncServices) {
  let stamps: ServiceStamps | null = null;

  /** Settles saves of unknown outcome against the service's copy; false when it cannot be read. */
  async function settleDoubtful(): Promise<boolean> {
    try {
      await settleDoubtfulChanges(mapId, readServiceMap(await services.fetchMap(mapId)));
      return true;
    } catch (error) {
      logger.error("Could not read the service's map to check an unanswered save:", error);
      return false;
    }
  }

  /**
   * Sends this map's changes once, with up to three attempts; on success the sent entries go
   * and both stamps become now, on failure they are merged back.
   */
  async function sendChanges(map: LocalMap): Promise<boolean> {
    // After saves that may have reached the service unanswered, what it holds decides what
    // still needs sending: an applied value is never sent again over a newer one.
    if (hasDoubtfulChanges(mapId)) {
      if (!(await settleDoubtful())) return false;
      if (!pendingOf(mapId) && !map.isNew) return true;
    }
    const taken = takePendingForSave(mapId);
    const payload = buildMapSavePayload(map, taken);
    try {
      await retryWithBackoff(() => services.save(payload));
    } catch (error) {
      restorePending(mapId, taken, true);
      logger.error(SAVE_FAILED_LOG, error);
      // Checked at once, before another window can change what this save may have written.
      await settleDoubtful();
      return false;
    }
    await confirmSaved(mapId, taken);
    const state = getCmss(mapId);
    // Marking the record known to the service, rather than writing back the copy read before
    // the request, keeps edits made while the request was under way.
    if (state && (state.isNew || state.needToSync)) {
      state.isNew = false;
      state.needToSync = false;
    }
    updateAfterSuccessfulSync(mapId);
    return true;
  }

  async function prepareComparison(): Promise<StepResult> {
    if (!services.isOnline()) return offline(mapId, "PREPARECOMPARISON");
    const state = getCmss(mapId);
    if (!state) return { event: { type: "LOADMAP" } };
    // Entries left by a window that has closed since are this window's to send now.
    await services.takeOverLeftChanges?.(mapId);
    try {
      stamps = readStamps(await services.fetchStamps(mapId));
    } catch (error) {
      logger.error("Could not read the map's stamps:", error);
      return failed("COMPAREMAPS", true);
    }
    if (serviceSyncedSince(stamps.lastSync, state.lastSync)) return { event: { type: "LOADMAP" } };
    return { event: { type: "COMPAREMAPS" } };
  }

  async function compareMaps(refetch: boolean): Promise<StepResult> {
    if (refetch) {
      try {
        stamps = readStamps(await services.fetchStamps(mapId));
      } catch (error) {
        logger.error("Could not read the map's stamps:", error);
        return failed("COMPAREMAPS", true);
      }
    }
    const state = getCmss(mapId);
    if (!state || !stamps) return idle("COMPAREMAPS");
    services.saveMapScreenshot(mapId);
    if (serviceSyncedSince(stamps.lastSync, state.lastSync)) return { event: { type: "LOADMAP" } };
    let decision = compareLastSyncAndLastInteractionOfBothMaps(state.lastInteraction, stamps.lastInteraction, stamps.lastSync, state.lastSync);
    // Stored stamps may lag behind what is pending (they are stored after the content they
    // describe, and a page may go first): pending changes are always something new locally.
    if (decision === "IDLE" && pendingOf(mapId)) decision = "SAVEMAP";
    if (decision === "IDLE") {
      removeMapBeingLoaded(mapId);
      return idle("COMPAREMAPS", true);
    }
    return { event: { type: decision } };
  }

  async function loadMap(): Promise<StepResult> {
    if (!services.isOnline()) return offline(mapId, "LOADMAP");
    // Nothing is loaded over edits that were never sent: they go first.
    if (getCmss(mapId) && pendingOf(mapId) && !(await sendChanges(getCurrentMapData(mapId)))) return failed("SAVEMAP", false);
    try {
      const map = readServiceMap(await services.fetchMap(mapId));
      updateCmcsAndCmssWithLoadedMapData(mapId, map);
    } catch (error) {
      logger.error("Could not load the map:", error);
      return failed("LOADMAP", true);
    }
    removeMapBeingLoaded(mapId);
    return idle("LOADMAP");
  }

  async function saveMap(): Promise<StepResult> {
    const map = getCurrentMapData(mapId);
    if (!services.isOnline()) return offline(mapId, "SAVEMAP");
    if (!pendingOf(mapId) && !map.isNew) return idle("SAVEMAP");
    return (await sendChanges(map)) ? idle("SAVEMAP") : failed("SAVEMAP", false);
  }

  async function mergeMaps(): Promise<StepResult> {
    if (!services.isOnline()) return offline(mapId, "MERGEMAPS");
    if (!getOldestLastSync(mapId)) {
      try {
        await services.fetchMap(mapId);
      } catch (error) {
        logger.error("Could not read the service's map before merging:", error);
      }
    }
    const payload = buildWholeMapPayload(getCurrentMapData(mapId));
    try {
      await retryWithBackoff(() => services.save(payload));
    } catch (error) {
      logger.error(SAVE_FAILED_LOG, error);
      return failed("SAVEMAP", false);
    }
    return idle("SAVEMAP");
  }

  return { prepareComparison, compareMaps, loadMap, saveMap, mergeMaps };
}

export type SyncSteps = ReturnType<typeof createSyncSteps>;
