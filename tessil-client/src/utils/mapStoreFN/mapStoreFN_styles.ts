/**
 * The styling operations on the open map's selection: stepping alignment, font size and
 * indentation, fade, whole-note formatting, glow, drop shadow, task and headline, and the
 * anchored colour and border-thickness pop-ups. Each change is one undo step.
 */
import { useContext, useMemo } from "react";
import type { Indentation, ItemData, Style, TextAlignment } from "../../stores/types";
import { cAlignments, cFontSize, cIndentation, cShadowIntensity } from "../../stores/constants";
import { getMapContent } from "../../stores/mapDocument";
import { anchorMode, type AnchorTargets } from "../../stores/modeStore";
import { selectedContentsStore, type SelectedContent } from "../../stores/selectionStore";
import { getSelectedIDs } from "../../stores/selectionShims";
import { themeStore } from "../../stores/themeStore";
import { handleStyleAction, styleSelectedNotesEach } from "../../CoreComponents/CMS/styleActions";
import { formatSelectedNotes } from "../../CoreComponents/SlateEditor/slateEditOperations";
import { ConnectionContext } from "../../CoreComponents/Connections/ConnectionContext";

export type StepDirection = "next" | "prev";
export type SteppedStyleValue = "alignment" | "indentation" | "fontSize";
export type WholeNoteFlag = "isBold" | "isItalic" | "isUnderlined" | "isStrikeThrough";

const FONT_SIZE_STEP = 4;

/** The live record of a selected note: an item of its stack, or an area's title note. */
function liveNote(entry: SelectedContent): ItemData | undefined {
  const content = getMapContent();
  if (!content) return undefined;
  if (entry.parentType === "AREA") return content.areas.find((area) => area.areaId === entry.parentID)?.titleNote ?? undefined;
  return content.stacks.find((stack) => stack.stackId === entry.parentID)?.items.find((item) => item.itemId === entry.contentID);
}

/** The note an operation reads: the first or last selected, optionally only among notes in stacks. */
function noteRead(position: "FIRST" | "LAST", inStackOnly: boolean): ItemData | undefined {
  const entries = selectedContentsStore.getAllSelected("Note").queriedSelectedContent;
  const ordered = position === "LAST" ? entries.toReversed() : entries;
  for (const entry of ordered) {
    if (inStackOnly && entry.parentType !== "STACK") continue;
    const note = liveNote(entry);
    if (note) return note;
  }
  return undefined;
}

/** The neighbour of a value in a list; none (before the first, after the last, or not listed) gives the first. */
function stepInList<T>(list: readonly T[], current: T | undefined, direction: StepDirection): T {
  const index = current === undefined ? -1 : list.indexOf(current);
  const next = index < 0 ? undefined : list[direction === "next" ? index + 1 : index - 1];
  return next ?? list[0]!;
}

/** Alignment with no value counts as the first of the cycle, so "next" gives "center". */
export function nextAlignment(current: TextAlignment | undefined, direction: StepDirection): TextAlignment {
  return stepInList(cAlignments, current ?? cAlignments[0], direction);
}

export function nextFontSize(current: number, direction: StepDirection): number {
  const [min, max] = cFontSize;
  return direction === "next" ? Math.min(current + FONT_SIZE_STEP, max) : Math.max(current - FONT_SIZE_STEP, min);
}

export function nextIndentation(current: Indentation | undefined, direction: StepDirection): Indentation {
  return stepInList(cIndentation, current ?? cIndentation[0], direction);
}

/** The theme's font size as a number ("16px" and "16" alike). */
function themeFontSize(): number {
  const size = Number.parseFloat(themeStore.fontSize);
  return Number.isFinite(size) ? size : 16;
}

function stepAlignment(direction: StepDirection): void {
  const note = noteRead("LAST", true);
  if (!note) return;
  handleStyleAction({ style: { textAlignment: nextAlignment(note.style?.textAlignment, direction) } }, ["STACK"]);
}

function stepFontSize(direction: StepDirection): void {
  const note = noteRead("LAST", false);
  if (!note) return;
  handleStyleAction({ style: { fontSize: nextFontSize(note.style?.fontSize ?? themeFontSize(), direction) } }, ["STACK"]);
}

/** Each selected note in a stack steps from its own level; title notes stay. */
function stepIndentation(direction: StepDirection): void {
  styleSelectedNotesEach((item) => ({ indentation: nextIndentation(item.style?.indentation, direction) }));
}

const STEPS: Record<SteppedStyleValue, (direction: StepDirection) => void> = {
  alignment: stepAlignment,
  fontSize: stepFontSize,
  indentation: stepIndentation,
};

/** Steps one style value of the selected notes of the open map to the next or previous one. */
export function setNextStyleValue(_mapId: string | null | undefined, value: SteppedStyleValue, direction: StepDirection): void {
  if (!Object.hasOwn(STEPS, value)) throw new Error("use only supported style - go to MapStoreFN_styles and add property to use");
  STEPS[value](direction);
}

/** Fade follows the first selected note in a stack: everything selected ends with its opposite. */
export function applyFade(): void {
  const note = noteRead("FIRST", true);
  if (!note) return;
  handleStyleAction({ style: { faded: !note.style?.faded } });
}

/**
 * Switches the drop shadow of the selection to the opposite of the last selected note's,
 * with the intensity clamped to its bounds.
 */
export function applyDropShadow(intensity = 2): void {
  const note = noteRead("LAST", true);
  if (!note) return;
  const [min, max] = cShadowIntensity;
  const dropShadowIntensity = Math.min(Math.max(intensity, min), max);
  handleStyleAction({ style: { border: { hasDropShadow: !note.style?.border?.hasDropShadow, dropShadowIntensity } } });
}

export function changeItemToTask(): void {
  const note = noteRead("LAST", true);
  if (!note) return;
  handleStyleAction({ style: { isTask: !note.style?.isTask } });
}

/** A toggle: a second press switches the glow off again. */
export function applyGlowyBorder(): void {
  if (getSelectedIDs().length === 0) return;
  handleStyleAction({ style: { isGlowing: true }, ops: { toggle: true } });
}

/** The headline look; its hotkey text is a label of the preset, never bound to a key. */
export const HEADLINE_STYLE: Readonly<Partial<Style>> = Object.freeze({
  fontSize: 28,
  textColor: "#fff",
  formattingOfTheEntireNote: { isBold: true },
  assignedHotkey: ["mod+alt+Digit4"],
});

/** Overrides border, colours, fade and alignment with the headline look; pressed again, the same. */
export function makeItemHeadline(): void {
  if (getSelectedIDs().length === 0) return;
  handleStyleAction({ style: structuredClone(HEADLINE_STYLE), ops: { override: true } });
}

export function applyFormattingOfTheEntireNote(flag: WholeNoteFlag): void {
  formatSelectedNotes(flag);
}

export type StylePopUpTarget = Extract<AnchorTargets, "BORDER" | "TEXT" | "FILL" | "borderWeightSelector">;

/** Shows a target's anchored pop-up beside the last selected item, or closes it when it already shows. */
export function toggleStylePopUp(target: StylePopUpTarget): void {
  if (getSelectedIDs().length === 0) return;
  if (anchorMode.isActive && anchorMode.anchorComponent === target) anchorMode.reset();
  else anchorMode.activate(target);
}

export interface ItemStyleOperations {
  applyTextAlignment(key: "ArrowLeft" | "ArrowRight"): void;
  applyFontSize(change: "increment" | "decrement"): void;
  forwardIndentation(): void;
  backwardIndentation(): void;
  applyFade(): void;
  applyBold(): void;
  applyItalic(): void;
  applyUnderline(): void;
  applyStrikeThrough(): void;
  applyGlowyBorder(): void;
  applyDropShadow(intensity?: number): void;
  changeItemToTask(): void;
  makeItemHeadline(): void;
  triggerBorderColorSelection(): void;
  triggerTextColorSelection(): void;
  triggerFillColorSelection(): void;
  triggerBorderThicknessSelection(): void;
}

/** The operations bound to one map; indentation redraws the connections after it. */
export function itemStyleOperations(mapId: string | null | undefined, redrawConnections: () => void): ItemStyleOperations {
  const indent = (direction: StepDirection) => {
    setNextStyleValue(mapId, "indentation", direction);
    redrawConnections();
  };
  return {
    applyTextAlignment: (key) => setNextStyleValue(mapId, "alignment", key === "ArrowRight" ? "next" : "prev"),
    applyFontSize: (change) => setNextStyleValue(mapId, "fontSize", change === "increment" ? "next" : "prev"),
    forwardIndentation: () => indent("next"),
    backwardIndentation: () => indent("prev"),
    applyFade,
    applyBold: () => applyFormattingOfTheEntireNote("isBold"),
    applyItalic: () => applyFormattingOfTheEntireNote("isItalic"),
    applyUnderline: () => applyFormattingOfTheEntireNote("isUnderlined"),
    applyStrikeThrough: () => applyFormattingOfTheEntireNote("isStrikeThrough"),
    applyGlowyBorder,
    applyDropShadow,
    changeItemToTask,
    makeItemHeadline,
    triggerBorderColorSelection: () => toggleStylePopUp("BORDER"),
    triggerTextColorSelection: () => toggleStylePopUp("TEXT"),
    triggerFillColorSelection: () => toggleStylePopUp("FILL"),
    triggerBorderThicknessSelection: () => toggleStylePopUp("borderWeightSelector"),
  };
}

export function useItemStyleOperations(mapId: string | null | undefined): ItemStyleOperations {
  const redrawConnections = useContext(ConnectionContext);
  return useMemo(() => itemStyleOperations(mapId, redrawConnections), [mapId, redrawConnections]);
}
