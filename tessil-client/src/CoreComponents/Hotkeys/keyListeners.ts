/**
 * Small fixed key listeners: key-ups of given keys, arrow keys in a pop-up, the Escape handler of
 * each call site, and the named modifier handlers over the tracked modifier state's rules.
 */
import { useEffect, useRef, type RefObject } from "react";
import { currentMapStateStore } from "../../stores/mapDocument";
import { anchorMode, creatingAreaMode } from "../../stores/modeStore";
import { closeColorPicker, resetSelected } from "../../stores/selectionShims";
import { onModifierKeyDown, onModifierKeyUp, setHotKeyState } from "../../stores/hotKeyStateStore";
import { watchKeys } from "./keyDispatcher";
import { matchesKeyValue } from "./keyMatch";

/** Calls `callback` for every key-up of one of `keys` (key values) on the document; "preventDefault" suppresses the default first. */
export function useKeyUpLayout(callback: (event: KeyboardEvent) => void, keys: readonly string[], mode?: "preventDefault"): void {
  const latest = useRef(callback);
  latest.current = callback;
  const keyList = keys.join("\n");
  useEffect(() => {
    const wanted = keyList.split("\n");
    return watchKeys({
      phase: "bubble",
      up: (event) => {
        if (!wanted.some((key) => matchesKeyValue(event, key))) return;
        if (mode === "preventDefault") event.preventDefault();
        latest.current(event);
      },
    });
  }, [keyList, mode]);
}

export type ArrowKeyType = "Up" | "Down" | "Left" | "Right";
const ARROWS: Record<string, ArrowKeyType> = { ArrowUp: "Up", ArrowDown: "Down", ArrowLeft: "Left", ArrowRight: "Right" };

/** The arrow keys pressed inside one element, with their direction and whether shift is held. */
export function useArrowNavigation({
  ref,
  callfn,
}: {
  ref: RefObject<HTMLElement | null>;
  callfn: (event: KeyboardEvent, direction: ArrowKeyType, shift: boolean) => void;
}): void {
  const latest = useRef(callfn);
  latest.current = callfn;
  useEffect(() => {
    const element = ref.current;
    if (!element) return;
    const down = (event: KeyboardEvent) => {
      const direction = Object.hasOwn(ARROWS, event.key) ? ARROWS[event.key] : undefined;
      if (direction) latest.current(event, direction, event.shiftKey);
    };
    element.addEventListener("keydown", down);
    return () => element.removeEventListener("keydown", down);
  }, [ref]);
}

/** The mod state: Meta and Control set and clear it; any other key-down ends it. */
export function useIsModPressed() {
  return { handleModKeyDown: onModifierKeyDown, handleModKeyUp: onModifierKeyUp, handleKeyCombination: onModifierKeyDown };
}

export function useAltkey() {
  return {
    handleAtkeyDown: (event: KeyboardEvent) => event.key === "Alt" && setHotKeyState("isAltActive", true),
    handleAltKeyUp: (event: KeyboardEvent) => event.key === "Alt" && setHotKeyState("isAltActive", false),
  };
}

export function useIsShiftPressed() {
  return {
    handleShiftKeyDown: (event: KeyboardEvent) => event.key === "Shift" && setHotKeyState("isShiftActive", true),
    handleShiftKeyUp: (event: KeyboardEvent) => event.key === "Shift" && setHotKeyState("isShiftActive", false),
  };
}

export type EscapeCallSite = "canvas" | "color selector" | "slate Editor" | "thickness selector" | "Note" | "creating area";

interface EscapeHandlers {
  canvas: (mapId?: string | null) => void;
  "color selector": (setOpenPicker: (index: number | null) => void, openIndex: number | null | undefined, mapId?: string | null) => void;
  "slate Editor": (mapId: string, itemId: string) => void;
  "thickness selector": (mapId?: string | null) => void;
}

const nothing = () => {};

const ESCAPE_HANDLERS: EscapeHandlers = {
  canvas: (mapId) => resetSelected(mapId),
  "color selector": (setOpenPicker, openIndex, mapId) => {
    if (openIndex !== null && openIndex !== undefined) setOpenPicker(null);
    else closeColorPicker(mapId);
  },
  "slate Editor": (mapId, itemId) => {
    creatingAreaMode.reset();
    const state = currentMapStateStore[mapId];
    if (state) state.selected = [itemId];
  },
  "thickness selector": () => anchorMode.reset(),
};

/** The Escape handler of each call site; other call sites get one that does nothing. */
export function useESC() {
  return {
    dispatch<S extends string>(site: S): S extends keyof EscapeHandlers ? EscapeHandlers[S] : () => void {
      const handler = Object.hasOwn(ESCAPE_HANDLERS, site) ? ESCAPE_HANDLERS[site as keyof EscapeHandlers] : nothing;
      return handler as never;
    },
  };
}
