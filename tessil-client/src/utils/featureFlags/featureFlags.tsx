import { FlagProvider, useFlag } from "@unleash/proxy-client-react";
import type { ReactNode } from "react";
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

/** The feature-flag client of the page: reads the flags at start and every 15 seconds. */
export function FeatureFlagProvider({ config = featureFlagConfig, children }: { config?: FeatureFlagConfig; children?: ReactNode }) {
  const configured = config.clientKey !== "";
  return (
    <FlagProvider config={{ ...config, clientKey: configured ? config.clientKey : NOT_CONFIGURED }} startClient={configured}>
      {children}
    </FlagProvider>
  );
}

export { useFlag };
