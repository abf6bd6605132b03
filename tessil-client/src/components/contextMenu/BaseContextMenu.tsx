import { useEffect, useLayoutEffect, useRef, useState, type CSSProperties, type KeyboardEvent, type MouseEvent, type RefObject } from "react";
import { createPortal } from "react-dom";
import { ContextMenu, type ContextMenuProps } from "../../PlasmicComponents/ContextMenu";
import type { ContextMenuContext } from "../../stores/types";
import { applyMenuKey } from "./menuKeys";
import { placeMenu, type Placement } from "./placement";

export interface BaseContextMenuProps extends Omit<ContextMenuProps, "context" | "isHidden" | "style" | "id" | "ref"> {
  context: ContextMenuContext;
  /** The point to place the menu at, in window pixels. */
  rawPosition: { x: number; y: number };
  closeFn: () => void;
  /** Runs before the menu closes on a press outside it. */
  handleOutsideContextClick?: () => void;
  /** The menu's own visibility; visible once placed when not given. */
  customVisibility?: boolean;
  disableKeyboardNav?: boolean;
  id?: string;
  rootRef?: RefObject<HTMLDivElement | null>;
  menuRef?: RefObject<HTMLDivElement | null>;
  style?: CSSProperties;
}

/** The entries the menu's keys walk: the first menu's rows, in document order. */
export const menuEntries = (menu: HTMLElement | null | undefined, role = "menuitem"): HTMLElement[] =>
  menu ? [...menu.querySelectorAll<HTMLElement>(`[role="${role}"]`)] : [];

/**
 * The one shell of every context menu: draws the design at the placed point (on the page's
 * body, so its coordinates are the page's), walks its entries with the keys, keeps its
 * clicks to itself and closes on a press outside it.
 */
export function BaseContextMenu({
  context,
  rawPosition,
  closeFn,
  handleOutsideContextClick,
  customVisibility,
  disableKeyboardNav,
  id,
  rootRef,
  menuRef,
  style,
  menu,
  menuContainer,
  ...design
}: BaseContextMenuProps) {
  const ownRoot = useRef<HTMLDivElement>(null);
  const ownMenu = useRef<HTMLDivElement>(null);
  const container = useRef<HTMLDivElement>(null);
  const root = rootRef ?? ownRoot;
  const list = menuRef ?? ownMenu;
  const focusIndex = useRef(-1);
  const [placed, setPlaced] = useState<Placement | null>(null);
  const [visible, setVisible] = useState(false);

  // Placed before the browser paints, so no frame shows the menu at a stale place.
  useLayoutEffect(() => {
    const placement = placeMenu({
      x: rawPosition.x,
      y: rawPosition.y,
      width: window.innerWidth,
      height: window.innerHeight,
      scrollX: window.scrollX,
      scrollY: window.scrollY,
    });
    if (placement.scrollBy) window.scrollBy(0, placement.scrollBy);
    setPlaced(placement);
    setVisible(customVisibility ?? true);
  }, [rawPosition, context, customVisibility]);

  // The latest handlers, so the document listeners are added once per menu.
  const onOutside = useRef({ handleOutsideContextClick, closeFn });
  onOutside.current = { handleOutsideContextClick, closeFn };
  useEffect(() => {
    const onPress = (event: Event) => {
      if (event.target instanceof Node && container.current?.contains(event.target)) return;
      onOutside.current.handleOutsideContextClick?.();
      setVisible(false);
      onOutside.current.closeFn();
    };
    document.addEventListener("mousedown", onPress);
    document.addEventListener("touchstart", onPress);
    return () => {
      document.removeEventListener("mousedown", onPress);
      document.removeEventListener("touchstart", onPress);
    };
  }, []);

  const onKeyDown = (event: KeyboardEvent<HTMLDivElement>) => {
    if (!visible || disableKeyboardNav) return;
    const { index, consumed } = applyMenuKey(event.key, focusIndex.current, menuEntries(list.current), closeFn);
    focusIndex.current = index;
    if (!consumed) return;
    event.preventDefault();
    event.stopPropagation();
  };
  const onClick = (event: MouseEvent<HTMLDivElement>) => {
    event.preventDefault();
    event.stopPropagation();
  };
  // A press on the background (not on an entry) focuses the root, so the keys reach the menu.
  const onMouseDown = (event: MouseEvent<HTMLDivElement>) => {
    if (event.target instanceof Element && event.target.closest('[role^="menuitem"], input, textarea, [contenteditable="true"]')) return;
    root.current?.focus();
  };

  const hidden = !placed || !visible;
  return createPortal(
    <ContextMenu
      {...design}
      context={context}
      isHidden={hidden}
      ref={root}
      id={id}
      tabIndex={-1}
      onKeyDown={onKeyDown}
      onClick={onClick}
      onMouseDown={onMouseDown}
      data-context-menu={context}
      style={{ position: "absolute", left: placed?.left ?? 0, top: placed?.top ?? 0, zIndex: 1000, width: "fit-content", ...style }}
      menuContainer={mergeRef(menuContainer, container)}
      menu={mergeRef(menu, list)}
    />,
    document.body,
  );
}

/** Adds the shell's element reference to a caller's override of a node. */
function mergeRef(override: ContextMenuProps["menu"], ref: RefObject<HTMLDivElement | null>): ContextMenuProps["menu"] {
  if (override === null || typeof override === "function" || (override && "$$typeof" in override)) return override;
  return { ...(override ?? {}), ref };
}
