/**
 * The action tables of the map and style categories, bound while a map is open. Key texts are
 * the tables' own; the configuration replaces them for the customisable actions.
 */
import { useMemo, useRef } from "react";
import type { HotkeyProps, HotkeysProps } from "../../stores/hotKeysStore";
import type { Style } from "../../stores/types";
import { getMapContent } from "../../stores/mapDocument";
import { mapShotMode } from "../../stores/modeStore";
import { selectedContentsStore } from "../../stores/selectionStore";
import { getSelectedIDs, resetSelected } from "../../stores/selectionShims";
import { setItemInContext } from "../../stores/generalStore";
import { toggleTemplateAndSnippetModal, toggleThemeModal } from "../../stores/dashboardStore";
import { toggleMapshotModal } from "../../stores/mapshots/mapShotStore";
import { toggleOnOffActiveSequence, toggleSequencePicker } from "../../stores/mapshots/mapShotSequenceStore";
import { actionManager } from "../CMS/actionManager";
import { handleStyleAction } from "../CMS/styleActions";
import { HandleNoteSpliting } from "../SlateEditor/slateEditOperations";
import { ItemClass } from "../Item/noteUtils";
import { highlightEntireMap } from "../Canvas/selection/highlightMap";
import { handleStylesButton } from "../../components/contextMenu/useMapContextMenu";
import { handleCut } from "../../utils/copyCutAndPaste/copyAndCut";
import { addNoteToStack } from "../../utils/mapStoreFN/mapStoreFN_itemInsert";
import { useItemStyleOperations, type ItemStyleOperations } from "../../utils/mapStoreFN/mapStoreFN_styles";
import { toggleNewMapStyleModal } from "../../utils/mapStoreFN/mapStoreFN_styleShortcuts";
import {
  moveItemInStackDown,
  moveItemInStackUp,
  selectOrDeselectItemsInStackDown,
  selectOrDeselectItemsInStackUp,
} from "../../utils/mapStoreFN/mapStoreFN_stacks";
import { useStackItems } from "../../utils/hooks/useStackItems";

type Action = HotkeyProps["action"];

/** A row: action name, table key, alternative, customisable, suppress the default, action. */
type Row = [name: string, shortcut: string, alternative: string | null, customisable: boolean, preventDefault: boolean, action: Action];

const tableOf = (rows: readonly Row[]): HotkeysProps =>
  Object.fromEntries(
    rows.map(([name, shortcut, alternativeShortcut, isCustomizable, shouldPreventDefault, action]) => [
      name,
      { shortcut, alternativeShortcut, isCustomizable, shouldPreventDefault, action },
    ]),
  );

/**
 * Undo and redo stop the key (undo also suppresses its default itself) and leave nothing
 * selected: the selection may name what the step removed.
 */
function stepHistory(event: KeyboardEvent | undefined, direction: "undo" | "redo", mapId: string | null): void {
  if (direction === "undo") event?.preventDefault();
  event?.stopPropagation();
  actionManager[direction]();
  if (selectedContentsStore.getLength(mapId) > 0) resetSelected(mapId);
}

/**
 * A new empty note beside the last selected note in a stack, from the key's modifiers: above
 * with shift and mod, else below; with shift alone it keeps its own empty style, else it takes
 * the neighbour's (not faded). It becomes the only selection and opens for editing; its first
 * committed edit makes the history step.
 */
export function createNoteNextToSelected(event: Pick<KeyboardEvent, "shiftKey" | "metaKey" | "ctrlKey"> | undefined, mapId: string | null): void {
  const [noteId, entry] = selectedContentsStore.getSelectedContentAtPosition("Note", "LAST");
  if (!noteId || entry.parentType !== "STACK") return;
  const mod = Boolean(event?.metaKey || event?.ctrlKey);
  const shift = Boolean(event?.shiftKey);
  addNoteToStack(entry.parentID, ItemClass({ newNote: true }), mapId, noteId, {
    addPos: shift && mod ? "top" : "bottom",
    selecteNote: "single",
    inheritSiblingStyle: !(shift && !mod),
  });
}


const openInspector = (event?: KeyboardEvent) => {
  event?.stopPropagation();
  setItemInContext(undefined);
  handleStylesButton();
};

const stacksOfOpenMap = () => getMapContent()?.stacks ?? [];

/** The map table for the open map; `stackItems` is the stacking operation of that map. */
export function mapHotkeysTable(mapId: string | null, stackItems: () => void): HotkeysProps {
  return tableOf([
    ["Cut", "mod+KeyX", null, false, true, () => mapId && handleCut(mapId)],
    ["Undo", "mod+KeyZ", null, false, true, (event) => stepHistory(event, "undo", mapId)],
    ["Redo", "mod+shift+KeyZ", null, false, true, (event) => stepHistory(event, "redo", mapId)],
    ["Create Mapshot", "mod+shift+KeyM", null, true, true, () => mapShotMode.activate()],
    ["Highlight Map", "mod+KeyA", null, true, true, () => mapId && highlightEntireMap(mapId)],
    ["Stack Selected Note Items", "mod+alt+KeyS", null, false, true, () => stackItems()],
    ["Create New Note Below", "mod+enter", null, false, true, (event) => createNoteNextToSelected(event, mapId)],
    ["Create New Note Below without previous style", "shift+enter", null, false, true, (event) => createNoteNextToSelected(event, mapId)],
    ["Create New Note Above", "mod+shift+enter", null, false, true, (event) => createNoteNextToSelected(event, mapId)],
    // null clears the width, so the note wraps at the default one.
    ["Wrap Text", "mod+alt+shift+KeyR", null, true, true, () => handleStyleAction({ style: { wrap: true, customWidth: null as unknown as Style["customWidth"] } })],
    ["mutiple Note Split", "shift+KeyX", null, false, false, () => void HandleNoteSpliting()],
    ["Move item up in a stack", "mod+arrowUp", null, false, true, () => moveItemInStackUp(getSelectedIDs(), stacksOfOpenMap())],
    ["Move item down in a stack", "mod+arrowDown", null, false, true, () => moveItemInStackDown(getSelectedIDs(), stacksOfOpenMap())],
    ["Select item down in a stack", "shift+arrowDown", null, false, true, () => selectOrDeselectItemsInStackDown(getSelectedIDs(), stacksOfOpenMap(), mapId)],
    ["Select item up in a stack", "shift+arrowUp", null, false, true, () => selectOrDeselectItemsInStackUp(getSelectedIDs(), stacksOfOpenMap(), mapId)],
    ["Theme Shortcut Modal", "mod+shift+KeyS", null, true, true, toggleThemeModal],
    ["Mapshots Overview Modal", "mod+alt+shift+KeyM", null, true, true, () => toggleMapshotModal()],
    ["Open Templates and Snippets Modal", "mod+shift+KeyT", null, true, true, toggleTemplateAndSnippetModal],
    [
      "Open ActionBar Sequence Picker",
      "mod+alt+shift+KeyS",
      null,
      true,
      true,
      toggleSequencePicker,
    ],
    ["Toggle Sequence Switch", "alt+shift+KeyS", null, true, true, toggleOnOffActiveSequence],
    ["Open Inspector", "mod+shift+KeyI", null, true, true, openInspector],
    ["Open Add Style Shortcut", "mod+alt+shift+KeyK", null, true, true, () => toggleNewMapStyleModal(mapId)],
  ]);
}

/** The style table over the style operations of the open map. */
export function itemKeysTable(operations: ItemStyleOperations): HotkeysProps {
  return tableOf([
    [
      "Apply Fade",
      "mod+shift+d",
      null,
      true,
      true,
      (event) => {
        event?.stopPropagation();
        operations.applyFade();
      },
    ],
    ["Border Color Selection", "mod+alt+b", null, true, true, operations.triggerBorderColorSelection],
    ["Text Color Selection", "mod+alt+t", null, true, false, operations.triggerTextColorSelection],
    [
      "Fill Color Selection",
      "mod+alt+f",
      null,
      true,
      false,
      (event) => {
        event?.preventDefault();
        operations.triggerFillColorSelection();
      },
    ],
    ["Border Thickness Selection", "mod+alt+o", null, true, true, operations.triggerBorderThicknessSelection],
    ["Text Alignment Right", "alt+arrowRight", null, true, true, () => operations.applyTextAlignment("ArrowRight")],
    ["Text Alignment Left", "alt+ArrowLeft", null, true, true, () => operations.applyTextAlignment("ArrowLeft")],
    ["Text Bold", "mod+b", null, false, true, operations.applyBold],
    ["Text Underline", "mod+u", null, false, true, operations.applyUnderline],
    ["Text Italic", "mod+i", null, false, true, operations.applyItalic],
    ["Glowy Border", "mod+g", null, true, true, operations.applyGlowyBorder],
    ["Forward Indentation", "tab", "mod+ArrowRight", false, true, operations.forwardIndentation],
    ["Backward Indentation", "shift+tab", "mod+ArrowLeft", false, true, operations.backwardIndentation],
    ["Font Size Increase", "mod+alt+period", "mod+alt+equal", true, true, () => operations.applyFontSize("increment")],
    ["Font Size Decrease", "mod+alt+minus", "mod+alt+comma", true, true, () => operations.applyFontSize("decrement")],
    ["Task", "mod+alt+a", null, true, true, operations.changeItemToTask],
    ["Headline", "mod+alt+h", null, true, true, operations.makeItemHeadline],
  ]);
}

/** The map table; gives `defaultMapKeys`. Built once per map: the stacking operation is read when a key fires. */
export function useMapHotkeys(mapId: string | null): HotkeysProps {
  const stackItems = useRef<() => void>(() => {});
  stackItems.current = useStackItems(mapId).stackItems;
  return useMemo(() => mapHotkeysTable(mapId, () => stackItems.current()), [mapId]);
}

/** The style table; gives `defaultKeys`. */
export function useItemKeys(mapId: string | null): HotkeysProps {
  const operations = useItemStyleOperations(mapId);
  return useMemo(() => itemKeysTable(operations), [operations]);
}
