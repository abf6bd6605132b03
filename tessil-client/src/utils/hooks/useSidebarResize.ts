import { useCallback, useEffect, useRef, useState, type MouseEvent as ReactMouseEvent } from "react";

export interface ResizableSidebarOptions {
  initialWidth?: number;
  minWidth?: number;
  maxWidth?: number;
  /** Distance from the right edge, px, within which a press starts resizing. */
  edgeThreshold?: number;
}

/** Moves are applied at most once per frame of this length. */
export const RESIZE_THROTTLE_MS = 16;

export const clampWidth = (width: number, min: number, max: number) => Math.min(max, Math.max(min, width));

/** A sidebar whose right edge can be dragged, within its bounds. */
export function useResizableSidebar({ initialWidth = 262, minWidth = 200, maxWidth = 600, edgeThreshold = 20 }: ResizableSidebarOptions = {}) {
  const [sidebarWidth, setSidebarWidth] = useState(initialWidth);
  const [isResizing, setIsResizing] = useState(false);
  const sidebarRef = useRef<HTMLElement | null>(null);
  const resizing = useRef(false);
  const cleanup = useRef<(() => void) | undefined>(undefined);

  const nearEdge = useCallback(
    (clientX: number) => {
      const rect = sidebarRef.current?.getBoundingClientRect();
      return rect !== undefined && rect.right - clientX <= edgeThreshold && clientX <= rect.right;
    },
    [edgeThreshold],
  );

  const handleMouseMove = useCallback(
    (event: ReactMouseEvent | MouseEvent) => {
      if (resizing.current) return;
      document.body.style.cursor = nearEdge(event.clientX) ? "ew-resize" : "default";
    },
    [nearEdge],
  );

  const handleMouseLeave = useCallback(() => {
    if (!resizing.current) document.body.style.cursor = "default";
  }, []);

  const handleMouseDown = useCallback(
    (event: ReactMouseEvent | MouseEvent) => {
      if (!nearEdge(event.clientX)) return;
      event.preventDefault();
      const startX = event.clientX;
      const startWidth = sidebarRef.current?.getBoundingClientRect().width ?? sidebarWidth;
      let last = -Infinity;
      let pending: number | undefined;
      let timer: ReturnType<typeof setTimeout> | undefined;
      const apply = () => {
        timer = undefined;
        last = performance.now();
        if (pending !== undefined) setSidebarWidth(clampWidth(startWidth + pending - startX, minWidth, maxWidth));
      };
      const onMove = (move: MouseEvent) => {
        pending = move.clientX;
        if (timer !== undefined) return;
        const wait = RESIZE_THROTTLE_MS - (performance.now() - last);
        if (wait <= 0) apply();
        else timer = setTimeout(apply, wait);
      };
      const onUp = () => {
        if (timer !== undefined) clearTimeout(timer);
        resizing.current = false;
        setIsResizing(false);
        document.body.style.cursor = "default";
        document.removeEventListener("mousemove", onMove);
        document.removeEventListener("mouseup", onUp);
        cleanup.current = undefined;
      };
      resizing.current = true;
      setIsResizing(true);
      document.addEventListener("mousemove", onMove);
      document.addEventListener("mouseup", onUp);
      cleanup.current = onUp;
    },
    [nearEdge, minWidth, maxWidth, sidebarWidth],
  );

  useEffect(() => () => cleanup.current?.(), []);

  return { sidebarWidth, isResizing, sidebarRef, handleMouseMove, handleMouseLeave, handleMouseDown };
}
