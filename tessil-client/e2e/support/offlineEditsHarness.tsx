import { AppProvider, AuthProvider } from "quillo-common-components";
import { createRoot } from "react-dom/client";
import { BrowserRouter } from "react-router";
import { snapshot } from "valtio";
import { QueryProvider, server_url } from "../../src/api";
import { useDashboardItemEdit } from "../../src/hooks/dashboard/useUpdateQuickAccess";
import { useLargeItemsSyncing } from "../../src/hooks/dashboard/useLargeItemsSyncing";
import { dashboardItemPendingChangesStateStore, dashboardItemsPendingReady } from "../../src/stores/dashboardItemPendingChanges";

/** What the test drives, through the page's global object. */
export interface OfflineEditsHarness {
  rename: (kind: "folder" | "map", id: string, name: string) => void;
  pending: () => unknown;
}

declare global {
  interface Window {
    __offlineEdits?: OfflineEditsHarness;
  }
}

/** A signed-in page's synchroniser, and the rename of the dashboard cards. */
function Page() {
  useLargeItemsSyncing();
  const edit = useDashboardItemEdit();
  window.__offlineEdits = {
    rename: (kind, id, name) => edit(kind, id, { name }),
    pending: () => snapshot(dashboardItemPendingChangesStateStore),
  };
  return null;
}

export async function mount(): Promise<void> {
  await dashboardItemsPendingReady;
  const container = document.createElement("div");
  document.body.append(container);
  createRoot(container).render(
    <QueryProvider>
      <AppProvider baseURL={server_url}>
        <AuthProvider>
          <BrowserRouter>
            <Page />
          </BrowserRouter>
        </AuthProvider>
      </AppProvider>
    </QueryProvider>,
  );
}
