import type { ReactNode } from "react";

export interface QuickAccessProps {
  topSection?: ReactNode;
  folderItems?: ReactNode;
  mapItems?: ReactNode;
  isFolderSectionEmpty?: boolean;
  isMapSectionEmpty?: boolean;
  /** The shortcut entry; its click opens the quick-access dialog. */
  quickAccessModalShortcut?: { onClick?: () => void };
}

/** The sidebar's quick-access panel; the quick-access module draws it. */
export function QuickAccess(_props: QuickAccessProps) {
  return null;
}
