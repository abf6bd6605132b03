/**
 * The account kit's views the dashboard shows: the avatar menu of the header and the settings
 * content of the sidebar's dialog, with the program's own extra views. The account kit
 * registers them in `app/wiring`; until then the dashboard draws nothing in their place.
 */
import type { ComponentType } from "react";
import type { ViewItem } from "quillo-common-components";

/** One view of the settings content. */
export type AccountViewItem = ViewItem;

export interface AccountViews {
  AvatarMenu: ComponentType<{ viewItems?: readonly AccountViewItem[] }>;
  AccountManagementComponent: ComponentType<{ viewItems?: readonly AccountViewItem[] }>;
  /** The program's extra views, shown while the flag "UISettings" is on. */
  tessilSettings: readonly AccountViewItem[];
}

export const accountViews: AccountViews = {
  AvatarMenu: () => null,
  AccountManagementComponent: () => null,
  tessilSettings: [],
};

export function registerAccountViews(views: Partial<AccountViews>): void {
  Object.assign(accountViews, views);
}
