/**
 * The layers drawn around every note, image and link button, and around areas and previews:
 * rings, editing outline, border, background, drop shadow, dashed hover border, insert glow,
 * whole-note formatting and text colour.
 */
import type { CSSProperties, ReactNode } from "react";
import { useSnapshot } from "valtio";
import { generalStore } from "../../stores/generalStore";
import { themeStore } from "../../stores/themeStore";
import type { Style } from "../../stores/types";
import { applyItemFontSize } from "../item/checkMarkStyle";
import { DEFAULT_BORDER_COLOR, applyBg, borderWidth, innerLayout, ringColor } from "./borderStyle";
import "./border.css";

export interface BorderType {
  children?: ReactNode;
  style?: Style;
  isSelected: boolean;
  type: "Item" | "Area" | "Preview";
  hovered?: boolean;
  isEditing?: "yes" | "no";
  isImage?: boolean;
  isButtonElement?: boolean;
  readOnly?: boolean;
  insertMode?: boolean;
  height?: number;
  isDragging?: boolean;
  items?: number;
  isGlowing?: boolean;
  /** Accepted and not read. */
  parentID?: string;
  /** Accepted and not read. */
  noteType?: string;
}

const DROP_SHADOW = "0 2px var(--drop-shadow-intensity, 2px) 2px rgba(0, 0, 0, 0.8)";
// Asked for by `isGlowing`; its colour variable is left unset, so it shows nothing.
const SOFT_GLOW = "0 0 0.25rem var(--border-color), 0 0 0.5rem var(--border-color)";
const inheritRadius: CSSProperties = { borderRadius: "inherit" };

function textDecoration(format: Style["formattingOfTheEntireNote"]): string | undefined {
  if (format?.isUnderlined) return "underline";
  return format?.isStrikeThrough ? "line-through" : undefined;
}

export default function Border({
  children,
  style,
  isSelected,
  type,
  hovered = false,
  isEditing = "no",
  isImage = false,
  isButtonElement = false,
  readOnly = false,
  insertMode = false,
  height = 0,
  isDragging = false,
  items = 1,
  isGlowing = false,
}: BorderType) {
  const theme = useSnapshot(themeStore);
  const { isMapFocused } = useSnapshot(generalStore);
  const editing = isEditing === "yes";
  const squared = style?.border?.isSquared === true;
  const inner = innerLayout(style);
  const { background, glow } = applyBg({ insertMode, height, style, items, canvasColor: theme.canvasBackgroundColor });
  const borderColor = style?.border?.color ?? DEFAULT_BORDER_COLOR;
  const ring = ringColor({ isSelected, isEditing: editing, hovered, insertMode, mapFocused: isMapFocused, defaultColor: theme.defaultColor });
  const format = style?.formattingOfTheEntireNote;
  const width = readOnly ? undefined : style?.isTask ? `calc(100% + ${applyItemFontSize(style ? { style } : {}, theme.fontSize) + 20}px)` : "100%";
  const filled = type === "Area" || type === "Preview";
  const clipped = isImage || isButtonElement;
  let shadow: string | undefined;
  if (isGlowing && !glow) shadow = SOFT_GLOW;
  else if (!isSelected && !glow && style?.border?.hasDropShadow) shadow = DROP_SHADOW;

  return (
    <div className="py-1" style={{ width, height: type === "Area" ? "100%" : "fit-content", position: "relative" }}>
      <div
        id="glow-effect"
        className={glow ? "insert-glow" : undefined}
        style={{ width: "100%", height: "100%", background: "transparent", ...inheritRadius, ["--bg-color" as string]: borderColor }}
      >
        <div style={{ height: "100%", fontWeight: format?.isBold ? "bold" : undefined, fontStyle: format?.isItalic ? "italic" : undefined, textDecoration: textDecoration(format) }}>
          <div
            id="selectionShadow"
            style={{
              borderStyle: "inherit",
              borderRadius: squared ? 0 : "0.9em",
              display: "flex",
              alignItems: "center",
              cursor: "inherit",
              height: "100%",
              width: "100%",
              userSelect: editing ? undefined : "none",
              opacity: isDragging ? 1 : undefined,
              boxShadow: ring ? `0px 0px 0px 4px ${ring}` : undefined,
            }}
          >
            <div style={{ outline: editing ? "2px solid #F0EAD6" : "none", ...inheritRadius, height: "100%", width: "100%" }}>
              <div style={{ width: "100%", height: "100%", ...inheritRadius }}>
                <div
                  id="mainBorder"
                  style={{
                    ...inheritRadius,
                    width: "100%",
                    height: "100%",
                    overflow: "hidden",
                    borderStyle: "solid",
                    borderWidth: borderWidth(style),
                    borderColor,
                    background,
                    boxShadow: shadow,
                  }}
                >
                  <div
                    className={`hover-border${readOnly || isDragging ? "" : " hover-lights"}`}
                    style={{
                      borderRadius: inner.radius,
                      padding: clipped || filled ? 0 : inner.padding,
                      overflow: clipped ? "hidden" : undefined,
                      width: "100%",
                      height: "100%",
                      color: style?.textColor ?? (theme.defaultColor || "White"),
                    }}
                  >
                    {children}
                  </div>
                </div>
              </div>
            </div>
          </div>
        </div>
      </div>
    </div>
  );
}
