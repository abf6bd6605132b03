/**
 * The map modes, several of which may be active at once, and the current mode that sets
 * the canvas cursor; with the rule that turns insert and duplicate mode on while a note is
 * dragged with the modifier or Alt held.
 */
import { proxy, subscribe } from "valtio/vanilla";
import type { StyleShortcut } from "./types";
import { gestureStore } from "./gestureStore";
import { hotKeyStateStore } from "./hotKeyStateStore";
import { selectedContentsStore } from "./selectionStore";

export type Mode =
  | "DEFAULT"
  | "INSERT"
  | "DUPLICATE"
  | "ANCHOR"
  | "AREACREATION"
  | "ITEMCREATION"
  | "MAPSHOT"
  | "ADDSTYLESHORTCUT"
  | "CREATESNIPPET";

/** What the anchored pop-up shows. */
export type AnchorTargets = "command" | "borderWeightSelector" | "inspector" | "BORDER" | "FILL" | "TEXT" | "CLOSE";

/** The modes that become current, with their canvas cursor. */
const CURSORS: Partial<Record<Mode, string>> = {
  DEFAULT: "auto",
  DUPLICATE: "crosshair",
  MAPSHOT: "crosshair",
  INSERT: "url(/images/command_icon.svg), auto",
};

interface ModeRecord {
  name: Mode;
  isActive: boolean;
}

export const defaultMode = proxy({
  name: "DEFAULT" as const,
  isActive: true,
  activate: () => switchOn(defaultMode),
});

export const currentMode = proxy<{ activeMode: ModeRecord; style: { cursor: string } }>({
  activeMode: defaultMode,
  style: { cursor: "auto" },
});

function switchOn(mode: ModeRecord): void {
  mode.isActive = true;
  const cursor = CURSORS[mode.name];
  if (cursor === undefined) return;
  currentMode.activeMode = mode;
  currentMode.style = { cursor };
}

/** Any deactivation, of any mode, gives the cursor back to the default mode. */
function switchOff(mode: ModeRecord): void {
  mode.isActive = false;
  if (currentMode.activeMode.name === "DEFAULT") return;
  currentMode.activeMode = defaultMode;
  currentMode.style = { cursor: "auto" };
}

export const insertMode = proxy({
  name: "INSERT" as const,
  isActive: false,
  numberOfDraggedItem: 0,
  activate(numberOfDraggedItem = 1) {
    insertMode.numberOfDraggedItem = numberOfDraggedItem;
    switchOn(insertMode);
  },
  reset() {
    insertMode.numberOfDraggedItem = 0;
    switchOff(insertMode);
  },
});

export const duplicateMode = proxy({
  name: "DUPLICATE" as const,
  isActive: false,
  acivate: () => switchOn(duplicateMode),
  reset: () => switchOff(duplicateMode),
});

export const anchorMode = proxy({
  name: "ANCHOR" as const,
  isActive: false,
  anchorComponent: "CLOSE" as AnchorTargets,
  activate(target: AnchorTargets) {
    anchorMode.anchorComponent = target;
    switchOn(anchorMode);
  },
  reset() {
    anchorMode.anchorComponent = "CLOSE";
    switchOff(anchorMode);
  },
});

export const creatingAreaMode = proxy({
  name: "AREACREATION" as const,
  isActive: false,
  /** The plain form: the default area box follows the pointer. */
  default: false,
  /** The headline form: the area being made gets a headline stack. */
  areaAndStack: false,
  hidePreviewBox: false,
  activate() {
    Object.assign(creatingAreaMode, { default: true, areaAndStack: false });
    switchOn(creatingAreaMode);
    selectedContentsStore.unselect();
  },
  activateAreaAndStack() {
    Object.assign(creatingAreaMode, { default: false, areaAndStack: true });
    switchOn(creatingAreaMode);
  },
  reset() {
    Object.assign(creatingAreaMode, { default: false, areaAndStack: false, hidePreviewBox: false });
    switchOff(creatingAreaMode);
  },
});

export interface PseudoItem {
  item: StyleShortcut;
  randomQuote: { quote: string; owner: string };
}

export const creatingItemMode = proxy({
  name: "ITEMCREATION" as const,
  isActive: false,
  pseudoItem: undefined as PseudoItem | undefined,
  activate(pseudoItem: PseudoItem) {
    creatingItemMode.pseudoItem = pseudoItem;
    switchOn(creatingItemMode);
  },
  reset() {
    creatingItemMode.pseudoItem = undefined;
    switchOff(creatingItemMode);
  },
});

export const mapShotMode = proxy({
  name: "MAPSHOT" as const,
  isActive: false,
  createFromSequenceBar: false,
  /** Switched on for a mapshot of its own: the next capture goes into no sequence. */
  activate() {
    mapShotMode.createFromSequenceBar = false;
    switchOn(mapShotMode);
  },
  activateCreateFromSequenceBar() {
    mapShotMode.createFromSequenceBar = true;
    switchOn(mapShotMode);
  },
  /** Ends the mode and clears `createFromSequenceBar`, so it never carries over to a later capture. */
  reset() {
    mapShotMode.createFromSequenceBar = false;
    switchOff(mapShotMode);
  },
  resetCreateFromSequenceBar() {
    mapShotMode.createFromSequenceBar = false;
    switchOff(mapShotMode);
  },
});

export const addStyleShortcutMode = proxy({
  name: "ADDSTYLESHORTCUT" as const,
  isActive: false,
  activate: () => switchOn(addStyleShortcutMode),
  reset: () => switchOff(addStyleShortcutMode),
});

export const createSnippetMode = proxy({
  name: "CREATESNIPPET" as const,
  isActive: false,
  activate: () => switchOn(createSnippetMode),
  reset: () => switchOff(createSnippetMode),
});

/**
 * While a note is dragged, insert mode follows the modifier and duplicate mode follows
 * Alt. Area and preview drags do not set the dragging flag, so they keep the normal cursor.
 */
function applyDragModes(): void {
  const { isModActive, isAltActive } = hotKeyStateStore.current;
  const dragging = gestureStore.Dragging.isDragging;
  if (!isModActive && insertMode.isActive) insertMode.reset();
  if (dragging && isModActive) insertMode.activate(1);
  if (!isAltActive && duplicateMode.isActive) duplicateMode.reset();
  if (dragging && isAltActive) duplicateMode.acivate();
}

// Synchronous, so the cursor changes within the event that changed a flag.
subscribe(hotKeyStateStore, applyDragModes, true);
subscribe(
  gestureStore,
  (ops) => {
    if (ops.some(([, path]) => path[0] === "Dragging")) applyDragModes();
  },
  true,
);
