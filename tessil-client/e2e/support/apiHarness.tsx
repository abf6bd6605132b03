import { AppProvider, AuthProvider } from "quillo-common-components";
import { createRoot } from "react-dom/client";
import { BrowserRouter } from "react-router";
import { QueryProvider, server_url, uploadUrl } from "../../src/api";
import * as hooks from "../../src/hooks/api";
import type { FolderData, IconType } from "../../src/stores/types";

/** What the test drives, through the page's global object. */
export interface HarnessWrites {
  login: (variables: hooks.Credentials) => Promise<unknown>;
  createFolder: (variables: hooks.NewFolderVariables) => Promise<unknown>;
  move: (target: string, variables: hooks.MoveVariables) => Promise<unknown>;
  deleteItems: (variables: hooks.DeleteVariables) => Promise<unknown>;
  /** The dashboard's order: the edit first, then the write; a failed write puts the tree back. */
  createFolderAsDashboard: (folder: { name: string; icon?: IconType }) => Promise<unknown>;
  moveFolderAsDashboard: (folderId: string, target: string) => Promise<unknown>;
  moveMapAsDashboard: (mapId: string, target: string) => Promise<unknown>;
  /** The write starts first, then the edit. */
  deleteAsDashboard: (items: { maps: string[]; folders: string[] }) => Promise<unknown>;
  upload: typeof uploadUrl;
}

declare global {
  interface Window {
    __harness?: HarnessWrites;
  }
}

export interface HarnessOptions {
  /** Folders that moves may target; each gets its own move write. */
  moveTargets?: string[];
}

interface TreeSummary {
  id: string;
  name: string;
  icon?: string;
  maps: string[];
  subfolders: TreeSummary[];
}

const summary = (folder: FolderData): TreeSummary => ({
  id: folder.folderId,
  name: folder.name,
  icon: folder.icon?.name,
  maps: (folder.maps ?? []).map((map) => map.mapId),
  subfolders: (folder.subfolders ?? []).map(summary),
});

/** The cached tree as the test reads it. */
function TreeView() {
  const { data } = hooks.useGetUserFolderStructure();
  if (!data) return null;
  const view = { maps: data.root.maps.map((map) => map.mapId), folders: data.root.folders.map(summary) };
  return <pre data-testid="tree">{JSON.stringify(view)}</pre>;
}

function Writes({ moveTargets }: { moveTargets: string[] }) {
  const login = hooks.useLogin(true);
  const createFolder = hooks.useCreateFolder();
  const deleteItems = hooks.useDeleteMultipleMapsAndFoldersFromBackend();
  const edits = hooks.useClientDashboardMutation();
  // One move write per target, as each folder view makes its own.
  const moves = new Map(moveTargets.map((target) => [target, hooks.useMoveMapFolder(target)]));
  const move = (target: string, variables: hooks.MoveVariables) => {
    const write = moves.get(target);
    if (!write) throw new Error(`no move write for ${target}`);
    return write.mutateAsync(variables);
  };
  const followed = (edit: ReturnType<typeof edits.createNewFolder>, write: () => Promise<unknown>) => {
    const sent = write();
    return edit ? edit.follow(sent) : sent;
  };
  window.__harness = {
    login: login.mutateAsync,
    createFolder: createFolder.mutateAsync,
    move,
    deleteItems: deleteItems.mutateAsync,
    createFolderAsDashboard: ({ name, icon }) =>
      followed(edits.createNewFolder({ name, icon }), () => createFolder.mutateAsync({ name, description: "", icon })),
    moveFolderAsDashboard: (folderId, target) =>
      followed(edits.moveFolder({ to: { folderId: target }, folder: { folderID: folderId } }), () => move(target, { folderIds: [folderId] })),
    moveMapAsDashboard: (mapId, target) =>
      followed(edits.moveMap({ to: { folderId: target }, map: { mapID: mapId, mapData: { mapId, name: mapId } } }), () => move(target, { mapIds: [mapId] })),
    deleteAsDashboard: ({ maps, folders }) => {
      const write = deleteItems.mutateAsync({ selectedMapIds: maps, selectedFolderIds: folders });
      const edit = edits.deleteMapOrFolder({ maps, folders });
      return edit ? edit.follow(write) : write;
    },
    upload: uploadUrl,
  };
  return null;
}

/** Mounts the providers, the cached tree and the writes under test (the app's own toast area shows the toasts). */
export function mount(options: HarnessOptions = {}): void {
  const container = document.createElement("div");
  container.id = "api-harness";
  document.body.append(container);
  createRoot(container).render(
    <QueryProvider>
      <AppProvider baseURL={server_url}>
        <AuthProvider>
          <BrowserRouter>
            <TreeView />
            <Writes moveTargets={options.moveTargets ?? []} />
          </BrowserRouter>
        </AuthProvider>
      </AppProvider>
    </QueryProvider>,
  );
}
