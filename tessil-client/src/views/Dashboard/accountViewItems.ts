import { useFlag } from "../../utils/featureFlags/featureFlags";
import { accountViews, type AccountViewItem } from "./accountViews";

const NONE: readonly AccountViewItem[] = [];

/** The extra settings views of the avatar menu and the settings dialog: the program's own while "UISettings" is on. */
export function useAccountViewItems(): readonly AccountViewItem[] {
  return useFlag("UISettings") ? accountViews.tessilSettings : NONE;
}
