import type { CSSProperties } from "react";

export interface GeneralSkeletonProps {
  /** Pixels; full width when absent. */
  width?: number;
  height?: number;
  borderRadius?: number;
  style?: CSSProperties;
}

/** A placeholder block in a list whose data is loading, pulsing faintly. */
export function GeneralSkeleton({ width, height, borderRadius = 0, style }: GeneralSkeletonProps) {
  return (
    <div
      data-testid="general-skeleton"
      aria-hidden
      style={{
        width: width ?? "100%",
        height,
        borderRadius,
        backgroundColor: "#9ca3af",
        opacity: 0.001,
        animation: "pulse 2s cubic-bezier(0.4, 0, 0.6, 1) infinite",
        ...style,
      }}
    />
  );
}
