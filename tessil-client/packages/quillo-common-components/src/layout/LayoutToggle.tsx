import { useState, type ReactNode } from "react";

export type LayoutMode = "grid" | "list";

export interface LayoutToggleProps {
  color?: "green" | "grey";
  /** The mode shown first. */
  initial?: LayoutMode;
  onChange?: (mode: LayoutMode) => void;
}

const COLORS = { green: "#12A532", grey: "#5a5a5a" } as const;

/** The grid/list switch: two segments, the chosen one filled. */
export function LayoutToggle({ color = "green", initial = "grid", onChange }: LayoutToggleProps) {
  const [mode, setMode] = useState<LayoutMode>(initial);
  const choose = (next: LayoutMode) => {
    setMode(next);
    onChange?.(next);
  };
  const segment = (value: LayoutMode, label: string, art: ReactNode) => (
    <button
      type="button"
      aria-label={label}
      aria-pressed={mode === value}
      onClick={() => choose(value)}
      style={{
        display: "inline-flex",
        alignItems: "center",
        justifyContent: "center",
        width: 30,
        height: 26,
        border: "none",
        borderRadius: 6,
        background: mode === value ? COLORS[color] : "transparent",
        color: "#ffffff",
        cursor: "pointer",
      }}
    >
      <svg viewBox="0 0 24 24" width={16} height={16} fill="none" stroke="currentColor" strokeWidth={2} aria-hidden>
        {art}
      </svg>
    </button>
  );
  return (
    <div role="group" aria-label="Layout" data-testid="layout-toggle" style={{ display: "inline-flex", gap: 2, padding: 2, borderRadius: 8, background: "#1f1f1f" }}>
      {segment("grid", "Grid", <path d="M4 4h6v6H4zM14 4h6v6h-6zM4 14h6v6H4zM14 14h6v6h-6z" />)}
      {segment("list", "List", <path d="M4 6h16M4 12h16M4 18h16" strokeLinecap="round" />)}
    </div>
  );
}
