import { AppProvider, AuthProvider } from "quillo-common-components";
import { BrowserRouter, Route, Routes } from "react-router";
import { Toaster } from "sonner";
import { QueryProvider, server_url } from "../api";
import { RUNNING_IN_HOST, currentWindowLabel } from "../utils/host";
import { MapView } from "../views/MapView/MapView";
import { DragAndDropProvider } from "./DragAndDropProvider";
import { HotkeyProvider } from "../CoreComponents/Hotkeys/HotkeyProvider";
import { HostShortcutCoordinator } from "../CoreComponents/Hotkeys/HostShortcutCoordinator";

function Home() {
  return (
    <main data-testid="app-root">
      <h1>Tessil</h1>
      <p>{RUNNING_IN_HOST ? `Window ${currentWindowLabel() ?? ""}` : "Not running in the desktop host"}</p>
    </main>
  );
}

export function App() {
  return (
    <QueryProvider>
      <AppProvider baseURL={server_url}>
        <AuthProvider>
          <BrowserRouter>
            <DragAndDropProvider>
              <Toaster position="bottom-right" theme="dark" duration={4000} />
              <HostShortcutCoordinator />
              <HotkeyProvider>
                <Routes>
                  <Route path="/map/:mapId?" element={<MapView />} />
                  <Route path="*" element={<Home />} />
                </Routes>
              </HotkeyProvider>
            </DragAndDropProvider>
          </BrowserRouter>
        </AuthProvider>
      </AppProvider>
    </QueryProvider>
  );
}
