/**
 * What the action bar's buttons show and do: they latch the tracked modifier flags and switch
 * the area and mapshot modes. The bar keeps no state of its own.
 */
import { hotKeyStateStore, type HotKeysState } from "../../stores/hotKeyStateStore";
import { creatingAreaMode, mapShotMode } from "../../stores/modeStore";
import type { OS } from "../../stores/types";
import type { ActionBarButtonState } from "../../PlasmicComponents/plasmic/tessil/PlasmicActionBarButton";

export interface KeyNames {
  /** "cmd" on macOS, else "ctrl". */
  command: string;
  /** "opt" on macOS, else "alt". */
  option: string;
}

export const keyNames = (os: OS): KeyNames => (os === "MacOS" ? { command: "cmd", option: "opt" } : { command: "ctrl", option: "alt" });

type Flags = Pick<HotKeysState, "isMetaActive" | "isCtrlActive" | "isShiftActive" | "isAltActive">;

export function insertModeState(flags: Flags, os: OS): ActionBarButtonState {
  if (!flags.isMetaActive && !flags.isCtrlActive) return "off";
  return os === "MacOS" && flags.isMetaActive ? "cmd" : "ctrl";
}
export const shiftState = (flags: Flags): ActionBarButtonState => (flags.isShiftActive ? "shi" : "off");
export const duplicateState = (flags: Flags, os: OS): ActionBarButtonState => (flags.isAltActive ? (os === "MacOS" ? "opt" : "alt") : "off");

/** Latches: pointer moves no longer overwrite the flags, then each named flag flips. */
export function flipModifiers(...fields: (keyof Flags | "isModActive")[]): void {
  const state = hotKeyStateStore.current;
  state.resetOnMouseMove = false;
  for (const field of fields) state[field] = !state[field];
}

export function toggleAreaCreation(): void {
  if (creatingAreaMode.isActive) creatingAreaMode.reset();
  else creatingAreaMode.activate();
}

export function toggleMapshotMode(): void {
  if (mapShotMode.isActive) mapShotMode.reset();
  else mapShotMode.activate();
}
