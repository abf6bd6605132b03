/** The document's copy and paste events go to the map tools while the canvas is mounted. */
import { useEffect } from "react";
import { handleCopy, handlePastev2 } from "../MapTools/clipboardEvents";

const isInputElement = (element: Element | null): boolean =>
  element instanceof HTMLInputElement || element instanceof HTMLTextAreaElement || (element instanceof HTMLElement && element.isContentEditable);

export function useClipboardListeners(mapId: string): void {
  useEffect(() => {
    const paste = (event: ClipboardEvent) => handlePastev2(event, mapId);
    const copy = (event: ClipboardEvent) => {
      // A copy inside an input copies the input's text.
      if (isInputElement(document.activeElement)) return;
      event.preventDefault();
      event.stopPropagation();
      handleCopy(mapId);
    };
    document.addEventListener("paste", paste);
    document.addEventListener("copy", copy);
    return () => {
      document.removeEventListener("paste", paste);
      document.removeEventListener("copy", copy);
    };
  }, [mapId]);
}
