import { AppProvider, AuthProviderQRC, RUNNING_IN_HOST } from "quillo-common-components";
import { NuqsAdapter } from "nuqs/adapters/react-router/v7";
import { useLayoutEffect, useState } from "react";
import { Outlet, useNavigation } from "react-router";
import { Toaster } from "sonner";
import { QueryProvider, server_url } from "../api";
import { ActionConfirmationProvider } from "../components/ActionConfirmation/ActionConfirmationProvider";
import { AppLoadingAnimation } from "../components/StartupFeedback/AppLoadingAnimation";
import { ErrorBoundary } from "../components/StartupFeedback/ErrorBoundary";
import { RouteLoaderAnimation } from "../components/StartupFeedback/RouteLoaderAnimation";
import { UpdateNotification } from "../components/UpdateNotification/UpdateNotification";
import { VideoControlProvider } from "../components/VideoControl/VideoControlProvider";
import { WindowContentManager } from "../components/WindowContentManager/WindowContentManager";
import { HostShortcutCoordinator } from "../CoreComponents/Hotkeys/HostShortcutCoordinator";
import { HotkeyProvider } from "../CoreComponents/Hotkeys/HotkeyProvider";
import { FeatureFlagProvider } from "../utils/featureFlags/featureFlags";
import { UPDATE_AVAILABLE_EVENT, type UpdateInfo } from "../utils/updates/checkForUpdatesOnStartup";
import { DragAndDropProvider } from "./DragAndDropProvider";
import { startFrontend } from "./startup";

/** Keeps the last update the check announced; the card shows it until closed. */
function useUpdateAnnouncement() {
  const [updateInfo, setUpdateInfo] = useState<UpdateInfo | null>(null);
  const [isVisible, setVisible] = useState(false);
  useLayoutEffect(() => {
    if (!RUNNING_IN_HOST) return;
    const onUpdate = (event: Event) => {
      setUpdateInfo((event as CustomEvent<UpdateInfo>).detail);
      setVisible(true);
    };
    window.addEventListener(UPDATE_AVAILABLE_EVENT, onUpdate);
    return () => window.removeEventListener(UPDATE_AVAILABLE_EVENT, onUpdate);
  }, []);
  return { updateInfo, isVisible, close: () => setVisible(false) };
}

/** The element of "/": every screen runs inside these providers. */
export function Root() {
  const navigation = useNavigation();
  useLayoutEffect(startFrontend, []);
  const update = useUpdateAnnouncement();

  return (
    <>
      {navigation.state === "loading" && <RouteLoaderAnimation />}
      <ErrorBoundary>
        <NuqsAdapter>
          <QueryProvider>
            <AppProvider baseURL={server_url}>
              <FeatureFlagProvider>
                <AuthProviderQRC>
                  <ActionConfirmationProvider>
                    <UpdateNotification updateInfo={update.updateInfo} isVisible={update.isVisible} onClose={update.close} />
                    <DragAndDropProvider>
                      <VideoControlProvider>
                        <Toaster position="bottom-right" theme="dark" richColors closeButton duration={4000} />
                        <AppLoadingAnimation />
                        <WindowContentManager />
                        <HostShortcutCoordinator />
                        <HotkeyProvider>
                          <Outlet />
                        </HotkeyProvider>
                      </VideoControlProvider>
                    </DragAndDropProvider>
                  </ActionConfirmationProvider>
                </AuthProviderQRC>
              </FeatureFlagProvider>
            </AppProvider>
          </QueryProvider>
        </NuqsAdapter>
      </ErrorBoundary>
    </>
  );
}
