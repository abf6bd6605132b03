/**
 * The account kit's views the dashboard shows: the avatar menu of the header and the settings
 * content of the sidebar's dialog, with the program's own extra views. The account kit
 * registers them in `app/wiring`; until then the dashboard draws nothing in their place.
 */
import type { ComponentType, ReactNode } from "react";

/** One view of the settings content. */
export interface AccountViewItem {
  view: string;
  icon?: ReactNode;
  component: ComponentType;
  isGeneral?: boolean;
}

export interface AccountViews {
  AvatarMenu: ComponentType<{ viewItems?: AccountViewItem[] }>;
  AccountManagementComponent: ComponentType<{ viewItems?: AccountViewItem[] }>;
  /** The program's extra views, shown while the flag "UISettings" is on. */
  tessilSettings: AccountViewItem[];
}

export const accountViews: AccountViews = {
  AvatarMenu: () => null,
  AccountManagementComponent: () => null,
  tessilSettings: [],
};

export function registerAccountViews(views: Partial<AccountViews>): void {
  Object.assign(accountViews, views);
}
