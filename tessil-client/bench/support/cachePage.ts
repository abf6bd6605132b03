// Runs in the page (imported from the dev server): the folder-tree cache work measured in Chromium.
import { dehydrate, QueryClient } from "@tanstack/react-query";
import { persistQueryClientRestore } from "@tanstack/react-query-persist-client";
import { createStore } from "idb-keyval";
import { folderTreeEdits } from "../../src/api/folderTreeEdits";
import {
  createIDBPersister,
  isPersistedQuery,
  PERSISTED_CACHE_BUSTER,
  PERSISTED_CACHE_DB,
  PERSISTED_CACHE_STORE,
  persistOptions,
  saveClient,
} from "../../src/api/persister";
import { makeFolderTree } from "./folderTree";

const store = createStore(PERSISTED_CACHE_DB, PERSISTED_CACHE_STORE);
const client = new QueryClient();
client.setQueryData(["folder-structure"], makeFolderTree());
const edits = folderTreeEdits(client);
let moves = 0;

/** Serialise the cache's persisted part and put it into IndexedDB. */
export async function persist(): Promise<void> {
  await saveClient(store, {
    buster: PERSISTED_CACHE_BUSTER,
    timestamp: Date.now(),
    clientState: dehydrate(client, { shouldDehydrateQuery: isPersistedQuery, shouldDehydrateMutation: () => false }),
  });
}

/** Start-up: read the record back into an empty cache. */
export async function restore(): Promise<number> {
  const fresh = new QueryClient();
  await persistQueryClientRestore({ queryClient: fresh, ...persistOptions(createIDBPersister(store)) });
  const folders = fresh.getQueryData<{ root: { folders: unknown[] } }>(["folder-structure"])!.root.folders.length;
  // Each sample's cache is let go, so later samples do not pay for collecting the earlier ones.
  fresh.clear();
  return folders;
}

/** One optimistic edit: a map moved between two folders, back and forth. */
export function optimisticMove(): void {
  const target = ++moves % 2 === 0 ? "folder-100" : "folder-7";
  edits.moveMap({ to: { folderId: target }, map: { mapID: "map-1", mapData: { mapId: "map-1", name: "Moved" } } });
}

declare global {
  interface Window {
    __cacheBench?: { persist: typeof persist; restore: typeof restore; optimisticMove: typeof optimisticMove };
  }
}

// Samples call these directly: one evaluation each, without importing the module again.
window.__cacheBench = { persist, restore, optimisticMove };
