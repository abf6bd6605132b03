import { FlagProvider, UnleashClient, useUnleashClient } from "@unleash/proxy-client-react";
import { useCallback, useSyncExternalStore, type ReactNode } from "react";
import { SERVICE_URLS } from "../../constants/serviceUrls";

/** The flags the pages read; each is off until the flag service reports it on. */
export const FEATURE_FLAGS = ["layoutToggleButton", "UISettings", "socialAuth", "enableMagicLinks", "CommandInput"] as const;
export type FeatureFlag = (typeof FEATURE_FLAGS)[number];

export interface FeatureFlagConfig {
  url: string;
  clientKey: string;
  /** Seconds between two reads of the flags. */
  refreshInterval: number;
  appName: string;
}

export const featureFlagConfig: FeatureFlagConfig = {
  url: `${SERVICE_URLS.flags}/api/frontend`,
  clientKey: SERVICE_URLS.flagsClientKey,
  refreshInterval: 15,
  appName: "Tessil",
};

// The client refuses an empty key; a build without one never starts it, so nothing is asked
// and every flag reads off.
const NOT_CONFIGURED = "unset";

// One client per page, started once: its start is asynchronous, so a provider that mounted,
// unmounted and mounted again (React's StrictMode does so in development) would otherwise
// leave a second refresh timer running.
let pageClient: UnleashClient | undefined;

function flagClient(config: FeatureFlagConfig): UnleashClient {
  if (pageClient) return pageClient;
  const configured = config.clientKey !== "";
  pageClient = new UnleashClient({ ...config, clientKey: configured ? config.clientKey : NOT_CONFIGURED });
  if (configured) void pageClient.start();
  return pageClient;
}

/** The feature-flag client of the page: reads the flags at start and every 15 seconds. */
export function FeatureFlagProvider({ config = featureFlagConfig, children }: { config?: FeatureFlagConfig; children?: ReactNode }) {
  return (
    <FlagProvider unleashClient={flagClient(config)} startClient={false} stopClient={false}>
      {children}
    </FlagProvider>
  );
}

/**
 * Whether a flag is on, re-read whenever the client reports new flags. The library's own hook
 * reads the flag while rendering but listens only once its effect has run, so flags that arrive
 * in between (as they do while a lazily loaded page mounts) would stay unseen until the next
 * refresh; the external-store hook re-reads after subscribing and closes that gap.
 */
export function useFlag(name: FeatureFlag): boolean {
  const client = useUnleashClient();
  const subscribe = useCallback(
    (changed: () => void) => {
      client.on("update", changed);
      client.on("ready", changed);
      return () => {
        client.off("update", changed);
        client.off("ready", changed);
      };
    },
    [client],
  );
  return useSyncExternalStore(subscribe, () => client.isEnabled(name));
}
