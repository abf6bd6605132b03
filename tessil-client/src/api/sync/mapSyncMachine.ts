/**
 * The map synchronisation machine: on a trigger it reads the service's stamps, compares them
 * with the local pair and then rests, saves, loads or sends the whole map. Events a state
 * does not list are ignored, so a trigger arriving during a pass is lost.
 */
import { logger } from "quillo-common-components";
import { assign, cancel, enqueueActions, fromPromise, setup, type ActorRefFrom, type SnapshotFrom } from "xstate";
import { getCmss } from "../../stores/mapStore";
import { removeMapBeingLoaded } from "../../stores/generalStore";
import { RETRY_EVENT_OF, TRIGGERS, type StepName, type SyncEvent, type Trigger } from "./events";
import { createSyncSteps, type StepResult, type SyncServices } from "./steps";

export interface SyncContext {
  retryCount: number;
  syncing: boolean;
  trigger: Trigger | undefined;
  mapId: string;
  isReadyToRender: boolean;
}

export interface SyncMachineOptions {
  /** Shown when a pass ends without the map having become ready although a local copy exists. */
  notify?: (message: string) => void;
}

export const NOT_SYNCHRONISED_MESSAGE = "Could not synchronise this map";
/** Retries of a failed step wait 2^c × this, c being the failures retried so far. */
export const ERROR_RETRY_BASE_MS = 2000;
const GIVE_UP_AT = 2;
const RETRY_LIMIT = 3;
const RETRY_TIMER = "retryFailedStep";

type StepKey = "prepareComparison" | "compareMaps" | "loadMap" | "saveMap" | "mergeMaps";

/** What a step that threw reports: loads and comparisons are retried, writes are not. */
const THROWN: Record<StepKey, { prev: StepName; retry: boolean }> = {
  prepareComparison: { prev: "COMPAREMAPS", retry: true },
  compareMaps: { prev: "COMPAREMAPS", retry: true },
  loadMap: { prev: "LOADMAP", retry: true },
  saveMap: { prev: "SAVEMAP", retry: false },
  mergeMaps: { prev: "SAVEMAP", retry: false },
};

export function createMapSyncMachine(mapId: string, services: SyncServices, options: SyncMachineOptions = {}) {
  const steps = createSyncSteps(mapId, services);

  const machine = setup({
    types: {} as { context: SyncContext; events: SyncEvent },
    actors: {
      step: fromPromise<StepResult, { key: StepKey; refetch: boolean }>(({ input }) =>
        input.key === "compareMaps" ? steps.compareMaps(input.refetch) : steps[input.key](),
      ),
    },
    actions: {
      applyResult: enqueueActions(({ enqueue, event }) => {
        const { output } = event as unknown as { output: StepResult };
        if (output.ready) enqueue.assign({ isReadyToRender: true });
        enqueue.raise(output.event);
      }),
      reportThrown: enqueueActions(({ enqueue, event }, params: { key: StepKey }) => {
        logger.error("Synchronisation step failed:", (event as unknown as { error: unknown }).error);
        enqueue.raise({ type: "ERROR", ...THROWN[params.key] });
      }),
    },
    guards: {
      belowRetryLimit: ({ context }) => context.retryCount < RETRY_LIMIT,
    },
  }).createMachine({
    id: "mapSync",
    context: { retryCount: 0, syncing: true, trigger: TRIGGERS.LOAD, mapId, isReadyToRender: false },
    initial: "idle",
    states: {
      idle: {
        entry: [
          assign(({ context, event }) => {
            const next = { ...context, syncing: false };
            const prev = event.type === "IDLE" ? event.prev : undefined;
            if (prev === "LOADMAP") next.isReadyToRender = true;
            if (prev === "SAVEMAP") {
              removeMapBeingLoaded(mapId);
              next.isReadyToRender = true;
            }
            // A pass that gave up shows the local copy rather than leaving the page behind the overlay.
            if (event.type === "IDLE" && !next.isReadyToRender && getCmss(mapId)) {
              next.isReadyToRender = true;
              removeMapBeingLoaded(mapId);
              options.notify?.(NOT_SYNCHRONISED_MESSAGE);
            }
            return next;
          }),
        ],
        on: {
          PREPARECOMPARISON: "prepareComparison",
          SAVEMAP: "saveMap",
          LOADMAP: "loadMap",
        },
      },
      prepareComparison: {
        entry: assign(({ context, event }) =>
          !context.syncing && event.type === "PREPARECOMPARISON" ? { syncing: true, trigger: event.trigger } : {},
        ),
        invoke: invokeStep("prepareComparison"),
        on: { COMPAREMAPS: "compareMaps", LOADMAP: "loadMap", IDLE: "idle", ERROR: "error" },
      },
      compareMaps: {
        entry: assign({ syncing: true, trigger: undefined }),
        invoke: invokeStep("compareMaps"),
        on: { LOADMAP: "loadMap", SAVEMAP: "saveMap", MERGEMAPS: "mergeMaps", IDLE: "idle", ERROR: "error" },
      },
      loadMap: { invoke: invokeStep("loadMap"), on: { IDLE: "idle", ERROR: "error" } },
      saveMap: { invoke: invokeStep("saveMap"), on: { IDLE: "idle", ERROR: "error" } },
      mergeMaps: { invoke: invokeStep("mergeMaps"), on: { IDLE: "idle", SAVEMAP: "saveMap", ERROR: "error" } },
      error: {
        entry: enqueueActions(({ context, event, enqueue }) => {
          const c = context.retryCount;
          if (c === GIVE_UP_AT || (event.type === "ERROR" && !event.retry)) {
            enqueue.assign({ retryCount: 0 });
            enqueue.raise({ type: "IDLE" });
            return;
          }
          enqueue.assign({ retryCount: c + 1 });
          enqueue.raise(retryEvent(event), { id: RETRY_TIMER, delay: 2 ** c * ERROR_RETRY_BASE_MS });
        }),
        exit: cancel(RETRY_TIMER),
        on: {
          RETRYCOMPAREMAPS: { target: "compareMaps", guard: "belowRetryLimit" },
          RETRYLOADMAPS: { target: "loadMap", guard: "belowRetryLimit" },
          RETRYSAVEMAPS: { target: "saveMap", guard: "belowRetryLimit" },
          RETRYMERGEMAPS: { target: "mergeMaps", guard: "belowRetryLimit" },
          IDLE: "idle",
        },
      },
    },
  });
  return machine;
}

function retryEvent(event: SyncEvent | undefined): SyncEvent {
  if (!event || event.type !== "ERROR") return { type: "IDLE" };
  const retry = RETRY_EVENT_OF[event.prev];
  return retry ? ({ type: retry } as SyncEvent) : { type: "IDLE" };
}

function invokeStep(key: StepKey) {
  return {
    src: "step",
    input: ({ event }: { event: SyncEvent }) => ({ key, refetch: event.type === "RETRYCOMPAREMAPS" }),
    onDone: { actions: "applyResult" },
    onError: { actions: { type: "reportThrown", params: { key } } },
  } as const;
}

export type MapSyncMachine = ReturnType<typeof createMapSyncMachine>;
export type MapSyncActor = ActorRefFrom<MapSyncMachine>;
export type MapSyncSnapshot = SnapshotFrom<MapSyncMachine>;
