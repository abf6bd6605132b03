/**
 * Where a context menu goes. Every menu and picker is taken as a fixed 150 × 200 px box,
 * whatever its real size: near the right or bottom edge it opens to the other side of the
 * pointer, and it is then pushed back inside the right and bottom edges. Nothing keeps the
 * left or top edge inside the window.
 */
export const MENU_BOX = { width: 150, height: 200 } as const;

export interface PlacementInput {
  x: number;
  y: number;
  /** The window's inner width and height. */
  width: number;
  height: number;
  /** The window's scroll offsets, read before any scroll this placement asks for. */
  scrollX: number;
  scrollY: number;
}

export interface Placement {
  /** Page coordinates of the menu's root element. */
  left: number;
  top: number;
  /** How far the window should scroll down (0: not at all). */
  scrollBy: number;
}

export function placeMenu({ x, y, width, height, scrollX, scrollY }: PlacementInput): Placement {
  if (width - x < MENU_BOX.width && x > width - x) x -= MENU_BOX.width;
  if (height - y < MENU_BOX.height && y > height - y) y -= MENU_BOX.height;
  if (x + MENU_BOX.width > width) x = width - MENU_BOX.width;
  let scrollBy = 0;
  if (y + MENU_BOX.height > height) {
    y = height - MENU_BOX.height;
    scrollBy = MENU_BOX.height;
  }
  return { left: x + scrollX, top: y + scrollY, scrollBy };
}
