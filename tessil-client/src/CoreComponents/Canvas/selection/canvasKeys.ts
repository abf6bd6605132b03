/** The canvas's fixed keys: Escape, Enter, the up and down arrows and Backspace. */
import { deleteAction } from "../../CMS/deleteAction";
import { useKeys } from "../../Hotkeys/keyMatch";
import { useBackspaceForDelete } from "../../Hotkeys/useKeyDownLayout";
import { editingNoteStore } from "../../SlateEditor/editingNoteStore";
import { hotKeyStateStore } from "../../../stores/hotKeyStateStore";
import { getMapContent, getSelectedIDs, resetSelected, setSelected } from "../../../stores/mapStore";
import { anchorMode, mapShotMode } from "../../../stores/modeStore";
import { selectedContentRef } from "../../../stores/selectedContentRef";
import { selectedContentsStore } from "../../../stores/selectionStore";
import type { MapContentData } from "../../../stores/types";
import { RUNNING_IN_HOST } from "../../../utils/host";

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

export function useCanvasKeys(mapId: string): void {
  useKeys("Escape", (event) => {
    event.stopPropagation();
    resetSelected(mapId);
    if (mapShotMode.isActive) mapShotMode.reset();
  });

  useKeys("Enter", (event) => {
    const [lastNote] = selectedContentsStore.getSelectedContentAtPosition("Note", "LAST");
    if (!lastNote) return;
    event.stopPropagation();
    const document = selectedContentRef.getNodeWithID("Note", lastNote)?.slateContentRef;
    if (document?.[0]?.type === "paragraph") editingNoteStore.toggleEdit(lastNote, document);
  });

  useKeys(["ArrowDown", "ArrowUp"], (event) => {
    if (anyTrackedModifier()) return;
    event.stopPropagation();
    handlePressArrowToUpdateSelected(event, getSelectedIDs(), getMapContent(mapId), mapId);
  });

  useBackspaceForDelete((event) => {
    if (selectedContentsStore.getLength(mapId) === 0) return;
    if (RUNNING_IN_HOST) event.preventDefault();
    if (!anchorMode.isActive) deleteAction();
  });
}
