import { useState, type SyntheticEvent } from "react";
import { toast } from "sonner";
import { checkIfTextIsUrl } from "../../CoreComponents/SlateEditor/slateUtils";
import { contextMenuStore, setContextMenuForItem, setItemInContext } from "../../stores/generalStore";
import { toggleShortCutModal, toggleThemeModal } from "../../stores/dashboardStore";
import { anchorMode } from "../../stores/modeStore";
import { selectedContentRef } from "../../stores/selectedContentRef";
import { selectedContentsStore } from "../../stores/selectionStore";
import { formatText, handleClipboardTextData } from "../../utils/copyCutAndPaste";
import { readClipboard } from "./readClipboard";

export const CLIPBOARD_READ_ERROR = "Error reading items from your clipboard";
export const CLIPBOARD_NOT_A_LINK = "Clipboard content is not a link";

/**
 * A link button from the clipboard's web address, in a new stack at the last pointer
 * position; true when one was made (the caller then closes its menu). Anything else is a
 * toast and leaves the menu as it was.
 */
export async function addButtonFromClipboard(): Promise<boolean> {
  let text: string;
  try {
    text = await readClipboard();
  } catch {
    text = "";
  }
  if (!text) {
    toast.error(CLIPBOARD_READ_ERROR);
    return false;
  }
  const address = formatText(text);
  if (!checkIfTextIsUrl(address)) {
    toast.error(CLIPBOARD_NOT_A_LINK);
    return false;
  }
  handleClipboardTextData(address);
  return true;
}

/**
 * Opens the inspector for the item in context: closes the menu and, with nothing in context,
 * puts the last selected note there first (nothing more when there is none to take).
 */
export function handleStylesButton(event?: Pick<SyntheticEvent | Event, "stopPropagation">): void {
  event?.stopPropagation();
  setContextMenuForItem();
  if (!contextMenuStore.itemPassedFromContext) {
    const [id] = selectedContentsStore.getSelectedContentAtPosition("Note", "LAST");
    const note = id === undefined ? undefined : selectedContentRef.getNodeWithID("Note", id)?.note;
    if (!note) return;
    setItemInContext({ type: "item", items: [note] });
  }
  anchorMode.activate("inspector");
}

/** The canvas menu's operations; `closeFn` is the menu's close (callers outside a menu give none). */
export function useMapContextMenu(closeFn?: () => void) {
  const [alignmentOptions, setAlignmentOptions] = useState(false);
  return {
    alignmentOptions,
    handleAlignmentOptions: () => setAlignmentOptions((on) => !on),
    handleAddButton: async () => {
      if (await addButtonFromClipboard()) closeFn?.();
    },
    handleStylesButton,
    openStylesAndThemeOverview: () => {
      toggleThemeModal();
      closeFn?.();
    },
    openShortcutOverview: () => {
      toggleShortCutModal();
      closeFn?.();
    },
  };
}
