import type { Position } from "../../stores/types";

export interface RenderCommandInputProps {
  /** The open map. */
  mapId: string;
  /** The world point the input was opened at. */
  mousePosition: Position;
}

/** The command input the anchored pop-up shows for the "command" target; drawn by the previews' command tools. */
export function RenderCommandInput(_props: RenderCommandInputProps) {
  return null;
}
