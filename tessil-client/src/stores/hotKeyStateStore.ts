/**
 * The tracked modifier state, which many handlers read instead of an event's own flags (an
 * action-bar button can hold a modifier on a touch screen), and the rules that keep it.
 */
import { proxy } from "valtio/vanilla";

export interface HotKeysState {
  /** Pointer moves refresh the flags from the event. */
  resetOnMouseMove: boolean;
  /** The platform modifier (Ctrl or Meta). */
  isModActive: boolean;
  isShiftActive: boolean;
  isAltActive: boolean;
  isMetaActive: boolean;
  isCtrlActive: boolean;
}

const initialHotKeys = (): HotKeysState => ({
  resetOnMouseMove: true,
  isModActive: false,
  isShiftActive: false,
  isAltActive: false,
  isMetaActive: false,
  isCtrlActive: false,
});

export const hotKeyStateStore = proxy({ current: initialHotKeys() });

export function setHotKeyState<K extends keyof HotKeysState>(field: K, value: HotKeysState[K]): void {
  hotKeyStateStore.current[field] = value;
}

export function resetHotKeys(): void {
  Object.assign(hotKeyStateStore.current, initialHotKeys());
}

/** The parts of a key or pointer event the rules read. */
export interface ModifierEvent {
  key?: string;
  shiftKey: boolean;
  altKey: boolean;
  metaKey: boolean;
  ctrlKey: boolean;
}

const isModKey = (key?: string) => key === "Meta" || key === "Control";

/** Meta and Ctrl count as held only while the event says so. */
function dropReleased(event: ModifierEvent): void {
  const state = hotKeyStateStore.current;
  if (!event.metaKey) state.isMetaActive = false;
  if (!event.ctrlKey) state.isCtrlActive = false;
}

export function onModifierKeyDown(event: ModifierEvent): void {
  const state = hotKeyStateStore.current;
  if (isModKey(event.key)) {
    state.isModActive = true;
    if (event.metaKey) state.isMetaActive = true;
    if (event.ctrlKey) state.isCtrlActive = true;
  } else {
    // A shortcut key pressed with the modifier ends the modifier's own gesture.
    state.isModActive = false;
  }
  if (event.key === "Alt") state.isAltActive = true;
  if (event.key === "Shift") state.isShiftActive = true;
  dropReleased(event);
}

export function onModifierKeyUp(event: ModifierEvent): void {
  const state = hotKeyStateStore.current;
  if (isModKey(event.key)) {
    state.isModActive = false;
    dropReleased(event);
  }
  if (event.key === "Alt") state.isAltActive = false;
  if (event.key === "Shift") state.isShiftActive = false;
}

export function onModifierPointerMove(event: ModifierEvent): void {
  const state = hotKeyStateStore.current;
  if (!state.resetOnMouseMove) return;
  state.isShiftActive = event.shiftKey;
  state.isAltActive = event.altKey;
  state.isMetaActive = event.metaKey;
  state.isCtrlActive = event.ctrlKey;
  state.isModActive = event.metaKey || event.ctrlKey;
}
