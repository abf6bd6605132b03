import { useEffect, useRef, type CSSProperties, type ReactNode } from "react";
import type { CommandRow } from "../Hotkeys/commands";
import { useCommands } from "../Hotkeys/useCommands";

export type OverlayPosition = "center" | "left" | "right";

export interface OverlayMenuWrapperProps {
  title?: ReactNode;
  /** Panel width as a fraction of the window (0.1 to 1). */
  width?: number;
  fitContentWidth?: boolean;
  /** Largest width in px; the panel is then 100 % wide up to it. */
  maxWidth?: number;
  position?: OverlayPosition;
  /** Opacity of the black backdrop (0 to 1). */
  backdropDarkening?: number;
  /** Background of the title bar. */
  backgroundColor?: string;
  /** Corner radius of the content box, px. */
  borderRadius?: number;
  children?: ReactNode;
  closeModal?: () => void;
  /** Content pinned to the bottom of the scrolling area. */
  stickyBottom?: ReactNode;
  fitContentHeight?: boolean;
}

export const DEFAULT_OVERLAY_WIDTH = 0.3;
export const DEFAULT_BACKDROP_DARKENING = 0.5;

const isNumber = (value: unknown): value is number => typeof value === "number" && Number.isFinite(value);

/** The panel's width fraction: out-of-range or non-numbers fall back to the default. */
export function overlayWidth(width: unknown): number {
  return isNumber(width) && width >= 0.1 && width <= 1 ? width : DEFAULT_OVERLAY_WIDTH;
}

/** The backdrop's opacity: 0 stays 0; a missing or out-of-range value gives the default. */
export function backdropOpacity(darkening: unknown): number {
  return isNumber(darkening) && darkening >= 0 && darkening <= 1 ? darkening : DEFAULT_BACKDROP_DARKENING;
}

/** Escape, with any modifiers, closes the overlay before any other handler sees the key. */
export const OVERLAY_COMMANDS = [
  { name: "overlay.close", label: "Close", keys: ["Escape"], anyModifiers: true, ignoreIn: [], first: true },
] as const satisfies readonly CommandRow[];

// The overlays shown, oldest first: Escape closes only the newest (a confirmation over a dialog).
const shownOverlays: object[] = [];

/** Whether this overlay is the newest one shown. */
function useIsTopmost(): () => boolean {
  const token = useRef({}).current;
  useEffect(() => {
    shownOverlays.push(token);
    return () => void shownOverlays.splice(shownOverlays.indexOf(token), 1);
  }, [token]);
  return () => shownOverlays.at(-1) === token;
}

function panelPlacement(position: OverlayPosition | undefined): CSSProperties {
  if (position === "left") return { left: 10, top: "50%", transform: "translateY(-50%)" };
  if (position === "right") return { right: 10, top: "50%", transform: "translateY(-50%)" };
  return { left: "50%", top: "50%", transform: "translate(-50%, -50%)" };
}

/**
 * The modal overlay in which the program's dialogs open. While it is shown, Escape closes it
 * before any other handler sees the key.
 */
export function OverlayMenuWrapper({
  title,
  width,
  fitContentWidth = false,
  maxWidth,
  position = "center",
  backdropDarkening,
  backgroundColor = "white",
  borderRadius = 5,
  children,
  closeModal,
  stickyBottom,
  fitContentHeight = false,
}: OverlayMenuWrapperProps) {
  const isTopmost = useIsTopmost();
  useCommands(OVERLAY_COMMANDS, { "overlay.close": { perform: () => closeModal?.(), enabled: isTopmost } });

  const panelWidth = fitContentWidth ? "fit-content" : maxWidth !== undefined ? "100%" : `${overlayWidth(width) * 100}%`;
  return (
    <div
      className="overlay-menu-backdrop"
      data-testid="overlay-backdrop"
      style={{ position: "fixed", inset: 0, zIndex: 101, backgroundColor: `rgba(0, 0, 0, ${backdropOpacity(backdropDarkening)})` }}
      onClick={(event) => {
        if (event.target === event.currentTarget) closeModal?.();
      }}
    >
      <div
        className="overlay-menu-wrapper overlay-menu-panel"
        data-testid="overlay-panel"
        role="dialog"
        aria-modal="true"
        style={{
          position: "absolute",
          ...panelPlacement(position),
          width: panelWidth,
          maxWidth,
          minHeight: 30,
          height: fitContentHeight ? "fit-content" : "95vh",
          overflow: "hidden",
          display: "flex",
          flexDirection: "column",
        }}
      >
        {title !== undefined && (
          <div style={{ position: "sticky", top: 0, background: backgroundColor, fontWeight: "bold", fontSize: "1.25rem", padding: "8px 16px" }}>{title}</div>
        )}
        <div
          data-testid="overlay-content"
          style={{
            borderRadius,
            padding: "24px 40px",
            background: "rgba(35, 35, 35, 0.2)",
            border: "1px solid rgba(35, 35, 35, 0.5)",
            backdropFilter: "blur(4px)",
            display: "flex",
            flexDirection: "column",
            minHeight: 0,
            flex: "1 1 auto",
          }}
        >
          <div style={{ overflowY: "auto", minHeight: 0, flex: "1 1 auto" }}>
            {children}
            {stickyBottom !== undefined && <div style={{ position: "sticky", bottom: 0, marginTop: 20 }}>{stickyBottom}</div>}
          </div>
        </div>
      </div>
    </div>
  );
}

export default OverlayMenuWrapper;
