import { Settings } from "lucide-react";
import type { ViewItem } from "quillo-common-components";
import { useFlag } from "../../utils/featureFlags/featureFlags";
import { UISettings } from "./UISettings";

/** The program's own views in the account settings, after the general ones. */
export const tessilSettings: readonly ViewItem[] = [{ view: "UI Settings", icon: Settings, component: UISettings }];

const NONE: readonly ViewItem[] = [];

/**
 * The extra views of every account settings dialog (the avatar menu's and the sidebar's):
 * the program's own while the flag "UISettings" is on, else none.
 */
export function useSettingsViewItems(): readonly ViewItem[] {
  return useFlag("UISettings") ? tessilSettings : NONE;
}
