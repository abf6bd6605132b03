/** The canvas's fixed keys: Escape, Enter, the up and down arrows and Backspace, as commands. */
import { deleteAction } from "../../CMS/deleteAction";
import type { CommandRow } from "../../Hotkeys/commands";
import { isInField, TEXT_FIELDS } from "../../Hotkeys/keyMatch";
import { useCommands } from "../../Hotkeys/useCommands";
import { editingNoteStore } from "../../SlateEditor/editingNoteStore";
import { hotKeyStateStore } from "../../../stores/hotKeyStateStore";
import { getMapContent, getSelectedIDs, resetSelected, setSelected } from "../../../stores/mapStore";
import { anchorMode, mapShotMode } from "../../../stores/modeStore";
import { selectedContentRef } from "../../../stores/selectedContentRef";
import { selectedContentsStore } from "../../../stores/selectionStore";
import type { MapContentData } from "../../../stores/types";
import { RUNNING_IN_HOST } from "../../../utils/host";
import { enterOnSelectionLayer, leaveCreatingModes } from "./selectionLayerKeys";

/**
 * ArrowDown / ArrowUp: the next / previous note of the last selected note's stack becomes the
 * only selection, wrapping at either end. Nothing when no selected note lies in a stack.
 */
export function handlePressArrowToUpdateSelected(
  event: Pick<KeyboardEvent, "key">,
  selectedIds: readonly string[],
  content: MapContentData | undefined,
  mapId: string,
): void {
  if (!content || !selectedIds.length) return;
  const stackOf = new Map(content.stacks.flatMap((stack) => stack.items.map((item, index) => [item.itemId, { stack, index }] as const)));
  const last = selectedIds.findLast((id) => stackOf.has(id));
  if (!last) return;
  const { stack, index } = stackOf.get(last)!;
  const count = stack.items.length;
  const next = stack.items[(index + (event.key === "ArrowUp" ? count - 1 : 1)) % count]!;
  setSelected({ contentID: next.itemId, type: next.type, parentType: "STACK", parentID: stack.stackId }, mapId);
}

const anyTrackedModifier = () => {
  const { isModActive, isShiftActive, isAltActive, isMetaActive, isCtrlActive } = hotKeyStateStore.current;
  return isModActive || isShiftActive || isAltActive || isMetaActive || isCtrlActive;
};

/**
 * The canvas's fixed keys. Enter and Escape act in text fields too, for the selection layer's
 * part of them; the canvas's own part, and the other keys, stay silent there.
 */
export const CANVAS_COMMANDS = [
  { name: "canvas.cancel", label: "Cancel", keys: ["Escape"], ignoreIn: [] },
  { name: "canvas.enter", label: "Open", keys: ["Enter"], ignoreIn: [] },
  { name: "canvas.selectNextNote", label: "Select the next note", keys: ["ArrowDown"] },
  { name: "canvas.selectPreviousNote", label: "Select the previous note", keys: ["ArrowUp"] },
  // Any modifiers, once per press, the default kept: what is typed into a field never deletes map content.
  { name: "canvas.delete", label: "Delete", keys: ["Backspace"], anyModifiers: true, repeat: false, ignoreIn: TEXT_FIELDS, preventDefault: false },
] as const satisfies readonly CommandRow[];

export function useCanvasKeys(mapId: string): void {
  const selectNote = (key: "ArrowDown" | "ArrowUp", event?: KeyboardEvent) => {
    if (anyTrackedModifier()) return;
    event?.stopPropagation();
    handlePressArrowToUpdateSelected({ key }, getSelectedIDs(), getMapContent(mapId), mapId);
  };
  useCommands(CANVAS_COMMANDS, {
    "canvas.cancel": {
      perform: (event) => {
        leaveCreatingModes();
        if (event && isInField(event.target)) return;
        event?.stopPropagation();
        resetSelected(mapId);
        if (mapShotMode.isActive) mapShotMode.reset();
      },
    },
    "canvas.enter": {
      perform: (event) => {
        enterOnSelectionLayer(mapId);
        if (event && isInField(event.target)) return;
        const [lastNote] = selectedContentsStore.getSelectedContentAtPosition("Note", "LAST");
        if (!lastNote) return;
        event?.stopPropagation();
        const document = selectedContentRef.getNodeWithID("Note", lastNote)?.slateContentRef;
        // Stored notes start with "Paragraph"; snippets write it in lower case.
        const first = document?.[0]?.type;
        if (first === "Paragraph" || first === "paragraph") editingNoteStore.toggleEdit(lastNote, document);
      },
    },
    "canvas.selectNextNote": { perform: (event) => selectNote("ArrowDown", event) },
    "canvas.selectPreviousNote": { perform: (event) => selectNote("ArrowUp", event) },
    "canvas.delete": {
      enabled: () => selectedContentsStore.getLength(mapId) > 0,
      perform: (event) => {
        if (RUNNING_IN_HOST) event?.preventDefault();
        if (!anchorMode.isActive) deleteAction();
      },
    },
  });
}
