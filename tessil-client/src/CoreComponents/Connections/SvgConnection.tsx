/** The drawing of one connection: its rotated container, the segment and its arrow heads. */
import type { CSSProperties } from "react";
import { CONNECTION_COLOUR, LINE_DASH, STROKE_WIDTH, extractPathPoints } from "./geometry";

export interface SvgConnectionProps {
  path: string;
  containerStyle: CSSProperties;
  arrowPoints: string;
  /** A head at the start of the path, pointing at the `from` node. */
  arrowStart: boolean;
  /** A head at the end of the path, pointing at the `to` node. */
  arrowEnd: boolean;
  svg: "dashed" | "solid";
  /** Marks the container with the connection it draws. */
  connectionId?: string;
}

const toDegrees = (radians: number) => (radians * 180) / Math.PI;

export function SvgConnection({ path, containerStyle, arrowPoints, arrowStart, arrowEnd, svg, connectionId }: SvgConnectionProps) {
  const points = extractPathPoints(path);
  if (!points) return null;
  const { start, end } = points;
  // The path's own angle: 0 along the container's axis, 180 when the segment is reversed.
  const alpha = toDegrees(Math.atan2(end.y - start.y, end.x - start.x));
  return (
    <div style={containerStyle} data-connection-id={connectionId}>
      <svg width="100%" height="100%" style={{ overflow: "visible", display: "block" }}>
        <path d={path} fill="none" stroke={CONNECTION_COLOUR} strokeWidth={STROKE_WIDTH} strokeDasharray={svg === "dashed" ? LINE_DASH : undefined} />
        {arrowStart && <polygon points={arrowPoints} fill={CONNECTION_COLOUR} transform={`translate(${start.x}, ${start.y}) rotate(${alpha})`} />}
        {arrowEnd && <polygon points={arrowPoints} fill={CONNECTION_COLOUR} transform={`translate(${end.x}, ${end.y}) rotate(${alpha + 180})`} />}
      </svg>
    </div>
  );
}
