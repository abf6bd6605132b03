import { AppProvider, AuthProvider } from "quillo-common-components";
import { createRoot } from "react-dom/client";
import { BrowserRouter } from "react-router";
import { Toaster } from "sonner";
import { QueryProvider, server_url } from "../../src/api";
import * as hooks from "../../src/hooks/api";

/** The hooks' writes, handed to the test through the page's global object. */
export interface HarnessWrites {
  login: (variables: hooks.Credentials) => Promise<unknown>;
  createFolder: (variables: hooks.NewFolderVariables) => Promise<unknown>;
  /** Moves into the folder named by the page address's hash ("root" without one). */
  moveIntoHashFolder: (variables: hooks.MoveVariables) => Promise<unknown>;
  deleteItems: (variables: hooks.DeleteVariables) => Promise<unknown>;
}

declare global {
  interface Window {
    __harness?: HarnessWrites;
  }
}

function Writes() {
  const login = hooks.useLogin(true);
  const createFolder = hooks.useCreateFolder();
  const move = hooks.useMoveMapFolder(window.location.hash.slice(1) || "root");
  const deleteItems = hooks.useDeleteMultipleMapsAndFoldersFromBackend();
  window.__harness = {
    login: login.mutateAsync,
    createFolder: createFolder.mutateAsync,
    moveIntoHashFolder: move.mutateAsync,
    deleteItems: deleteItems.mutateAsync,
  };
  return null;
}

/** Mounts the providers the shell will mount, a toast area and the writes under test. */
export function mount(): void {
  const container = document.createElement("div");
  container.id = "api-harness";
  document.body.append(container);
  createRoot(container).render(
    <QueryProvider>
      <AppProvider baseURL={server_url}>
        <AuthProvider>
          <BrowserRouter>
            <Toaster />
            <Writes />
          </BrowserRouter>
        </AuthProvider>
      </AppProvider>
    </QueryProvider>,
  );
}
