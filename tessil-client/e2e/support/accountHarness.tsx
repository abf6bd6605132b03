import "../../src/api/serverUrl";
import { AuthProvider, AvatarMenu, setQRCConfig } from "quillo-common-components";
import { createRoot } from "react-dom/client";
import { Toaster } from "sonner";
import { QueryProvider } from "../../src/api";
import { useSettingsViewItems } from "../../src/components/settings/tessilSettings";
import { useMutate } from "../../src/hooks/api/useMutate";
import { FeatureFlagProvider } from "../../src/utils/featureFlags/featureFlags";

/** A header strip as the dashboard's: the menu sits in an element that keeps its clicks. */
function Header() {
  const viewItems = useSettingsViewItems();
  return (
    <header data-testid="header" style={{ display: "flex", justifyContent: "flex-end", padding: 8 }} onClick={(event) => event.stopPropagation()}>
      <AvatarMenu viewItems={viewItems} />
    </header>
  );
}

/** Mounts the avatar menu with the providers and write hook the app's root hands it. */
export function mount(): void {
  setQRCConfig({ useMutateHook: useMutate });
  const container = document.createElement("div");
  document.body.append(container);
  createRoot(container).render(
    <QueryProvider>
      <AuthProvider>
        <FeatureFlagProvider>
          <Header />
          <Toaster position="bottom-right" theme="dark" richColors closeButton duration={4000} />
        </FeatureFlagProvider>
      </AuthProvider>
    </QueryProvider>,
  );
}
