import { AppProvider, AuthProvider } from "quillo-common-components";
import { createRoot } from "react-dom/client";
import { BrowserRouter, useLocation } from "react-router";
import { useSnapshot } from "valtio";
import { QueryProvider, server_url } from "../../src/api";
import { useQuickAccess } from "../../src/hooks/dashboard/useQuickAccess";
import { dailyNotesAndTaskStateStore } from "../../src/stores/dailyNotesAndTaskStateStore";

/** The sections as buttons, and what the test reads: the shown items, the monthly record and the path. */
function QuickAccessSections() {
  const { quickAccessItems, handleSectionClick } = useQuickAccess(true);
  const record = useSnapshot(dailyNotesAndTaskStateStore);
  const { pathname } = useLocation();
  return (
    <div>
      {quickAccessItems.map((section) => (
        <button key={section.type} data-testid={`section-${section.type}`} onClick={() => void handleSectionClick(section)}>
          {section.name}
        </button>
      ))}
      <pre data-testid="quick-access-state">{JSON.stringify({ items: quickAccessItems.map((item) => item.currentItem ?? null), record: record.items, pathname })}</pre>
    </div>
  );
}

/** Mounts the quick-access sections with the app's providers into the page. */
export function mount(): void {
  const container = document.createElement("div");
  container.id = "quick-access-harness";
  document.body.append(container);
  createRoot(container).render(
    <QueryProvider>
      <AppProvider baseURL={server_url}>
        <AuthProvider>
          <BrowserRouter>
            <QuickAccessSections />
          </BrowserRouter>
        </AuthProvider>
      </AppProvider>
    </QueryProvider>,
  );
}
