import type { ReactNode } from "react";
import { ContextMenuManager } from "../../components/contextMenu/ContextMenuManager";

/** The page's keyboard-shortcut context, around every screen, with the page's context menu. */
export function HotkeyProvider({ children }: { children?: ReactNode }) {
  return (
    <>
      {children}
      <ContextMenuManager />
    </>
  );
}
