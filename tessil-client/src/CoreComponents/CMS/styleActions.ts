/** Styling the selected notes, title notes, areas and previews, one history step a call. */
import type { AreaData, ItemData, PreviewData, StackData, Style } from "../../stores/types";
import { setProperty } from "../../stores/mapDocument";
import type { SelectedContent } from "../../stores/selectionStore";
import { deepClone, isForbiddenKey } from "../../utils/helpers/deepClone";
import { getPreview } from "../../utils/mapStoreFN/mapStoreFN_previews";
import { recordChange, type TAction } from "./actions";
import { addToStep, inOneStep } from "./historySteps";
import { setField, updateItems } from "../../stores/entityValues";
import { getAreaData, getStackData } from "./lookups";
import { selectedIdsOf, selectedNotesByParent } from "./selectionReads";

/** The style fields an override clears before the new style is merged. */
export const cOverrideKeys = ["border", "textColor", "fillColor", "faded", "textAlignment"] as const;

export interface StyleOps {
  override?: boolean;
  path?: { objectpath: string; value: string };
  /** Flips the boolean fields given in the style (see `resolveToggle`). */
  toggle?: boolean;
  /** Accepted and not applied. */
  direction?: unknown;
  useID?: unknown;
}

export interface StyleActionArgs {
  style?: Partial<Style>;
  ops?: StyleOps;
}

export type StyleKind = "AREA" | "PREVIEW" | "STACK";

const isPlainRecord = (value: unknown): value is Record<string, unknown> =>
  typeof value === "object" && value !== null && !Array.isArray(value) && !(value instanceof Date);

/** Removes in place each override key that is set and not false, zero or empty. */
export function deleteObjectProperties(style: Style): void {
  const record = style as Record<string, unknown>;
  for (const key of cOverrideKeys) {
    const value = record[key];
    if (value !== undefined && value !== null && value !== false && value !== 0 && value !== "") delete record[key];
  }
}

/**
 * Deep merge in place: records are merged field by field, null is written, fields without a
 * value are skipped. Prototype keys are never walked or written (styles come from the
 * service).
 */
export function updateObject<T extends object>(target: T, source: object | null | undefined): T {
  if (!source) return target;
  const into = target as Record<string, unknown>;
  for (const key of Object.keys(source)) {
    if (isForbiddenKey(key)) continue;
    const value = (source as Record<string, unknown>)[key];
    if (value === undefined) continue;
    if (isPlainRecord(value) && isPlainRecord(into[key])) updateObject(into[key] as object, value);
    else into[key] = isPlainRecord(value) || Array.isArray(value) ? deepClone(value) : value;
  }
  return target;
}

/** The style to merge into one target's style (an override first clears the target's keys). */
export function foramtStyleObj(targetStyle: Style, { style = {}, ops }: StyleActionArgs): Partial<Style> {
  if (!ops) return style;
  if (ops.override) deleteObjectProperties(targetStyle);
  const path = ops.path;
  if (!path?.objectpath || !path.value) return style;
  const result = setProperty(style as Record<string, unknown>, path.objectpath, path.value) as Partial<Style>;
  // A border given a colour gets the thinnest weight only when it has no weight of its own.
  if (path.objectpath === "border.color" && !result.border?.thickness && !targetStyle.border?.thickness) {
    result.border = { ...result.border, thickness: "_1" };
  }
  return result;
}

/**
 * With `toggle`, each boolean field of the style becomes the opposite of its value on the
 * first styled target (absent counts as false), so a key turns a flag on and, pressed
 * again, off.
 */
function resolveToggle(args: StyleActionArgs, first: Style | undefined): StyleActionArgs {
  if (!args.ops?.toggle || !args.style) return args;
  const style: Record<string, unknown> = { ...args.style };
  for (const [key, value] of Object.entries(style)) {
    if (typeof value === "boolean") style[key] = !(first as Record<string, unknown> | undefined)?.[key];
  }
  return { ...args, style: style as Partial<Style> };
}

/** The new style of a target: a copy of its style with the call's style merged in. */
function styled(style: Style | undefined, args: StyleActionArgs): Style {
  const next = structuredClone(style ?? {});
  return updateObject(next, foramtStyleObj(next, args));
}

function styleEntity(entity: AreaData | PreviewData, args: StyleActionArgs): void {
  setField(entity as AreaData, "style", styled(entity.style, args));
}

function styleNotes(stack: StackData, noteIds: ReadonlySet<string>, args: StyleActionArgs): void {
  updateItems(stack, (item) => (noteIds.has(item.itemId) ? { ...item, style: styled(item.style, args) } : item));
}

/** The style of the first thing the call will style, for the toggle. */
function firstStyle(kinds: readonly StyleKind[]): Style | undefined {
  if (kinds.includes("STACK")) {
    for (const [parentId, notes] of selectedNotesByParent()) {
      const live = notes[0]!.parentType === "AREA" ? getAreaData(parentId).area?.titleNote : undefined;
      if (live) return live.style;
      const { stack } = getStackData(parentId);
      const item = stack?.items.find((candidate) => candidate.itemId === notes[0]!.contentID);
      if (item) return item.style ?? {};
    }
  }
  if (kinds.includes("AREA")) for (const id of selectedIdsOf("Area")) return getAreaData(id).area?.style;
  if (kinds.includes("PREVIEW")) for (const id of selectedIdsOf("Preview")) return getPreview(id)?.preview.style;
  return undefined;
}

/** Styles the selection as one step, one record per changed stack, area and preview. */
export function handleStyleAction(givenArgs: StyleActionArgs, kinds: readonly StyleKind[] = ["AREA", "PREVIEW", "STACK"]): void {
  inOneStep(() => styleSelected(givenArgs, kinds));
}

function styleSelected(givenArgs: StyleActionArgs, kinds: readonly StyleKind[]): void {
  const args = resolveToggle(givenArgs, givenArgs.ops?.toggle ? firstStyle(kinds) : undefined);
  const add = (action: TAction) => addToStep([action]);
  if (kinds.includes("STACK")) {
    for (const [parentId, notes] of selectedNotesByParent()) {
      if (notes[0]!.parentType === "AREA") {
        const { area } = getAreaData(parentId);
        const title = area?.titleNote;
        if (!area || !title) continue;
        add(recordChange("AREA", "Style", area, () => setField(area, "titleNote", { ...title, style: styled(title.style, args), lastInteraction: new Date() })));
        continue;
      }
      const { stack } = getStackData(parentId);
      if (!stack) continue;
      add(recordChange("STACK", "Style", stack, () => styleNotes(stack, new Set(notes.map((note) => note.contentID)), args)));
    }
  }
  if (kinds.includes("AREA")) {
    for (const areaId of selectedIdsOf("Area")) {
      const { area } = getAreaData(areaId);
      if (!area) continue;
      add(recordChange("AREA", "Style", area, () => styleEntity(area, args)));
    }
  }
  if (kinds.includes("PREVIEW")) {
    for (const previewId of selectedIdsOf("Preview")) {
      const found = getPreview(previewId);
      if (!found) continue;
      add(recordChange("PREVIEW", "Style", found.preview, () => styleEntity(found.preview, args)));
    }
  }
}

/**
 * Styles one selected content and adds its record; the call with `done` closes the step,
 * so styling several contents one by one is one step. A title note is left as it is.
 */
export function iterHandleStyleAction(content: SelectedContent, args: StyleActionArgs, done = false): void {
  if (done) inOneStep(() => styleOne(content, args));
  else styleOne(content, args);
}

function styleOne(content: SelectedContent, args: StyleActionArgs): void {
  if (content.parentType === "AREA") {
    const { area } = getAreaData(content.contentID);
    if (area) {
      addToStep([recordChange("AREA", "Style", area, () => styleEntity(area, args))]);
    }
  } else if (content.parentType === "STACK") {
    const { stack } = getStackData(content.parentID);
    const item = stack?.items.find((candidate) => candidate.itemId === content.contentID);
    if (stack && item) {
      addToStep([recordChange("STACK", "Style", stack, () => styleNotes(stack, new Set([item.itemId]), args))]);
    }
  }
}

/**
 * Styles each selected note in a stack with a style of its own (`styleFor` gives it from the
 * note's record, or nothing to leave the note), as one step with one record per stack. Title
 * notes are left as they are.
 */
export function styleSelectedNotesEach(styleFor: (item: ItemData) => Partial<Style> | undefined): void {
  inOneStep(() => {
    for (const [parentId, notes] of selectedNotesByParent()) {
      if (notes[0]!.parentType !== "STACK") continue;
      const { stack } = getStackData(parentId);
      if (!stack) continue;
      const ids = new Set(notes.map((note) => note.contentID));
      addToStep([
        recordChange("STACK", "Style", stack, () =>
          updateItems(stack, (item) => {
            const style = ids.has(item.itemId) ? styleFor(item) : undefined;
            return style ? { ...item, style: styled(item.style, { style }) } : item;
          }),
        ),
      ]);
    }
  });
}
