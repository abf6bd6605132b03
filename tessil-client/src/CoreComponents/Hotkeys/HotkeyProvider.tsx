import type { ReactNode } from "react";

/** The page's keyboard-shortcut context, around every screen. */
export function HotkeyProvider({ children }: { children?: ReactNode }) {
  return <>{children}</>;
}
