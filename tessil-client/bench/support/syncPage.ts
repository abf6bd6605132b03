/** Page-side part of bench/map-sync.ts: passes that rest, timed from the stamp answer to `idle`. */
import { createActor, waitFor } from "xstate";
import { createMapSyncMachine } from "../../src/api/sync/mapSyncMachine";
import type { SyncServices } from "../../src/api/sync/steps";
import { getCmss } from "../../src/stores/mapStore";

export async function measureIdlePasses(mapId: string, passes: number): Promise<number> {
  const state = getCmss(mapId)!;
  const at = new Date(state.lastSync!).toISOString();
  state.lastInteraction = state.lastSync;
  let answeredAt = 0;
  const services: SyncServices = {
    isOnline: () => true,
    fetchStamps: async () => ((answeredAt = performance.now()), { lastSync: at, lastInteraction: at }),
    fetchMap: async () => null,
    save: async () => null,
    saveMapScreenshot: () => {},
  };
  const actor = createActor(createMapSyncMachine(mapId, services)).start();
  const times: number[] = [];
  for (let i = 0; i < passes; i++) {
    actor.send({ type: "PREPARECOMPARISON", trigger: "interval" });
    await waitFor(actor, (snapshot) => snapshot.matches("idle"));
    times.push(performance.now() - answeredAt);
  }
  actor.stop();
  return times.sort((a, b) => a - b)[Math.floor(times.length / 2)]!;
}
