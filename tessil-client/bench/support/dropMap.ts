import { generalStore } from "../../src/stores/generalStore";
import { snapshot } from "valtio/vanilla";
import {
  currentMapContentStore,
  mapStoresReady,
  updateCmcsAndCmssWithLoadedMapData,
} from "../../src/stores/mapStore";
import { selectedContentsStore } from "../../src/stores/selectionStore";
import type { ConnectionData, StackData } from "../../src/stores/types";
import { confirmSaved, takePendingForSave } from "../../src/utils/mapStoreFN/trackingChanges";
import { stackOf } from "./fixtures";
import { connection, end } from "../../src/test/mapFixture";

export const BENCH_MAP = "bench";
const STACKS = 2000;
const ITEMS = 5;

/** Lets change tracking and persistence take the batch of what was just done. */
export const settle = () => new Promise((resolve) => setImmediate(resolve));

/**
 * Loads a fresh map of 2,000 stacks of 5 notes, parsed from JSON text as the service's
 * answer is, and selects every note of every tenth stack (200 whole stacks). With
 * `connections`, 100 connections join the first notes of pairs of selected stacks. Resolves once the map stands as the canvas shows it after a
 * load: the load's changes delivered, nothing pending (a loaded map has nothing to send),
 * and the content snapshot taken that the stacks' view renders from.
 */
export async function loadDropMap({ connections = false } = {}): Promise<{ stacks: StackData[]; selected: StackData[] }> {
  await mapStoresReady;
  generalStore.mapID = BENCH_MAP;
  const built = Array.from({ length: STACKS }, (_, i) => stackOf(ITEMS, i * 300));
  const selectedIds = new Set(built.filter((_, i) => i % 10 === 0).map((stack) => stack.stackId));
  const pairs = built.filter((stack) => selectedIds.has(stack.stackId));
  const links: ConnectionData[] = connections
    ? Array.from({ length: pairs.length / 2 }, (_, i) => {
        const [a, b] = [pairs[2 * i]!, pairs[2 * i + 1]!];
        const id = `connection_${i}`;
        a.items[0]!.connections!.push(id);
        b.items[0]!.connections!.push(id);
        return { ...connection(id, end(a.items[0]!.itemId, a.stackId), end(b.items[0]!.itemId, b.stackId)), lastInteraction: new Date() };
      })
    : [];
  const map = JSON.parse(JSON.stringify({ mapId: BENCH_MAP, name: "Bench", stacks: built, connections: links }));
  const { stacks } = map as { stacks: StackData[] };
  const selected = stacks.filter((stack) => selectedIds.has(stack.stackId));
  updateCmcsAndCmssWithLoadedMapData(BENCH_MAP, map);
  selectWholeStacks(selected);
  await settle();
  await confirmSaved(BENCH_MAP, takePendingForSave(BENCH_MAP));
  snapshot(currentMapContentStore);
  return { stacks, selected };
}

/** Makes every note of the given stacks the selection. */
export function selectWholeStacks(stacks: readonly StackData[]): void {
  selectedContentsStore.unselect();
  for (const stack of stacks) {
    for (const item of stack.items) {
      selectedContentsStore.select({ contentID: item.itemId, type: "Note", parentType: "STACK", parentID: stack.stackId }, false);
    }
  }
}
