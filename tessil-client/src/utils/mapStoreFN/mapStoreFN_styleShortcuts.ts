/** Opening the add-style-shortcut form for the selection, and the sample text of style previews. */
import { toast } from "sonner";
import { addStyleShortcutMode } from "../../stores/modeStore";
import { getSelectedIDs } from "../../stores/selectionShims";
import { SAMPLE_QUOTES, type SampleQuote } from "../../constants/sampleQuotes";

export const MULTIPLE_ITEMS_STYLE_ERROR = "You can't add styles for multiple items";

/** The form takes its style from exactly one selected entity, of any kind. */
export function toggleNewMapStyleModal(_mapId?: string | null): void {
  const selected = getSelectedIDs();
  if (selected.length === 0) return;
  if (selected.length > 1) {
    toast.error(MULTIPLE_ITEMS_STYLE_ERROR);
    return;
  }
  addStyleShortcutMode.activate();
}

/** One of the sample quotations, each with equal chance. */
export function getRandomQuote(): SampleQuote {
  return SAMPLE_QUOTES[Math.floor(Math.random() * SAMPLE_QUOTES.length)]!;
}
