import { createRoot } from "react-dom/client";
import { FeatureFlagProvider, useFlag } from "../../src/utils/featureFlags/featureFlags";

function Probe() {
  const values = {
    layoutToggleButton: useFlag("layoutToggleButton"),
    UISettings: useFlag("UISettings"),
    socialAuth: useFlag("socialAuth"),
    enableMagicLinks: useFlag("enableMagicLinks"),
    CommandInput: useFlag("CommandInput"),
  };
  return <pre data-testid="flags">{JSON.stringify(values)}</pre>;
}

/** Mounts the page's flag provider with a probe that shows every flag's current value. */
export function mount(): void {
  const container = document.createElement("div");
  document.body.append(container);
  createRoot(container).render(
    <FeatureFlagProvider>
      <Probe />
    </FeatureFlagProvider>,
  );
}
