import { useEffect, useRef, useState, type ReactNode } from "react";
import {
  FloatingPortal,
  arrow as arrowMiddleware,
  autoUpdate,
  flip,
  offset,
  safePolygon,
  shift,
  useClick,
  useDismiss,
  useFloating,
  useHover,
  useInteractions,
  useRole,
  type Placement,
} from "@floating-ui/react";
import { clsx } from "clsx";
import { ShortcutLabel } from "../../PlasmicComponents/ShortcutLabel";

export const TOOLTIP_HOVER_DELAY_MS = 2000;

export interface TooltipProps {
  tooltipText?: string;
  shortCutLabel?: string;
  activateMethod?: "hover" | "click";
  tooltipContent?: ReactNode;
  /** A click on the tooltip itself toggles it too. */
  closeOnClick?: boolean;
  tooltipColor?: string;
  showArrow?: boolean;
  tooltipInnerClass?: string;
  tooltipOuterClass?: string;
  /** Where the tooltip opens beside its trigger (default above it). */
  placement?: Placement;
  /** Renders the trigger; the given setter must reach the trigger element. */
  children: (setTriggerRef: (element: Element | null) => void) => ReactNode;
}

/** A tooltip beside its trigger (above unless told otherwise), shown after a long hover or toggled by clicks. */
export function Tooltip({
  tooltipText,
  shortCutLabel = "",
  activateMethod = "hover",
  tooltipContent,
  closeOnClick = false,
  tooltipColor = "#1D1D1D",
  showArrow = true,
  tooltipInnerClass,
  tooltipOuterClass,
  placement: side = "top",
  children,
}: TooltipProps) {
  const [open, setOpen] = useState(false);
  const arrowRef = useRef<HTMLDivElement>(null);
  const hasContent = Boolean(tooltipText) || (tooltipContent !== undefined && tooltipContent !== null && tooltipContent !== false);
  const { refs, floatingStyles, context, placement, middlewareData } = useFloating({
    open: open && hasContent,
    onOpenChange: setOpen,
    placement: side,
    whileElementsMounted: autoUpdate,
    middleware: [offset(10), flip(), shift({ padding: 6 }), arrowMiddleware({ element: arrowRef })],
  });
  const hover = useHover(context, {
    enabled: activateMethod === "hover",
    delay: { open: TOOLTIP_HOVER_DELAY_MS, close: 0 },
    handleClose: safePolygon(),
  });
  const click = useClick(context, { enabled: activateMethod === "click" });
  const dismiss = useDismiss(context, { enabled: activateMethod === "click", outsidePressEvent: "mousedown" });
  const role = useRole(context, { role: "tooltip" });
  const { getReferenceProps, getFloatingProps } = useInteractions([hover, click, dismiss, role]);

  const floatingProps = getFloatingProps({
    onClick: closeOnClick ? () => setOpen((value) => !value) : undefined,
  });
  return (
    <>
      <TriggerProps setRef={refs.setReference} props={getReferenceProps()}>
        {children}
      </TriggerProps>
      {open && hasContent && (
        <FloatingPortal>
          <div
            ref={refs.setFloating}
            className={clsx("tooltip", tooltipOuterClass)}
            data-placement={placement}
            data-interactive={activateMethod === "click" || closeOnClick ? "" : undefined}
            style={{
              ...floatingStyles,
              ["--tooltip-background" as string]: tooltipColor,
              ["--tooltip-border" as string]: tooltipColor,
              position: floatingStyles.position,
            }}
            {...floatingProps}
          >
            <div
              className={clsx("tooltip-inner", tooltipInnerClass)}
              style={{ padding: "8px 12px", color: "#ffffff", fontFamily: "Karla, sans-serif", fontSize: 12, display: "flex", alignItems: "center", gap: 8 }}
            >
              {tooltipText}
              {shortCutLabel ? <ShortcutLabel>{shortCutLabel}</ShortcutLabel> : null}
              {tooltipContent}
            </div>
            {showArrow && (
              <div
                ref={arrowRef}
                className="tooltip-arrow"
                style={{ left: middlewareData.arrow?.x, top: placement.startsWith("left") || placement.startsWith("right") ? middlewareData.arrow?.y : undefined }}
              />
            )}
          </div>
        </FloatingPortal>
      )}
    </>
  );
}

/** Hands the interaction handlers to the trigger through its element rather than its props. */
function TriggerProps({
  setRef,
  props,
  children,
}: {
  setRef: (element: Element | null) => void;
  props: Record<string, unknown>;
  children: (setTriggerRef: (element: Element | null) => void) => ReactNode;
}) {
  const [element, setElement] = useState<Element | null>(null);
  useListeners(element, props);
  return <>{children((node) => {
    setRef(node);
    setElement(node);
  })}</>;
}


/** Attaches React-style handlers (onPointerEnter, onClick, ...) to a plain element. */
function useListeners(element: Element | null, props: Record<string, unknown>) {
  useEffect(() => {
    if (!element) return;
    const attached: [string, EventListener][] = [];
    for (const [key, handler] of Object.entries(props)) {
      if (!/^on[A-Z]/.test(key) || typeof handler !== "function") continue;
      const type = key.slice(2).toLowerCase();
      const listener = (event: Event) => (handler as (event: Event) => void)(event);
      element.addEventListener(type, listener);
      attached.push([type, listener]);
    }
    return () => attached.forEach(([type, listener]) => element.removeEventListener(type, listener));
  });
}

export default Tooltip;
