/**
 * Creating an area over a window rectangle, or with the default size at the pointer, adopting
 * the stacks of the selected notes. The areas subsystem fills this in.
 */
import type { Position } from "../../stores/types";

export function createArea(_withTitle: boolean, _mapId: string, _windowPosition?: Position, _width?: number, _height?: number): void {}
