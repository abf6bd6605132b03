/**
 * Where the icon picker of a card menu opens, from the menu's position. Near the bottom of the
 * window it moves up and left by the picker's size (380 × 570 px); in a window up to 1440 px
 * wide it goes to a fixed place instead, where it fits.
 */
export const PICKER_BOX = { width: 380, height: 570 } as const;
const NARROW_WINDOW = 1440;
const NARROW_PLACE = { x: 800, y: 55 } as const;

export interface PickerWindow {
  width: number;
  height: number;
  scrollX: number;
  scrollY: number;
}

// Both tests measure the room below the menu: the picker is laid out downwards first.
export function pickerPosition(position: { x: number; y: number }, view: PickerWindow): { x: number; y: number } {
  const below = view.height - position.y;
  const lowerHalf = position.y > below;
  const narrow = view.width <= NARROW_WINDOW;
  let { x, y } = position;
  if (below < PICKER_BOX.width && lowerHalf) x = narrow ? NARROW_PLACE.x : position.x - PICKER_BOX.width;
  if (below < PICKER_BOX.height && lowerHalf) y = narrow ? NARROW_PLACE.y : position.y - PICKER_BOX.height;
  return { x: x + view.scrollX, y: y + view.scrollY };
}

export const currentWindow = (): PickerWindow => ({
  width: window.innerWidth,
  height: window.innerHeight,
  scrollX: window.scrollX,
  scrollY: window.scrollY,
});
