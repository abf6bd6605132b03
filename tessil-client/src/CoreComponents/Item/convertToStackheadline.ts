import type { SelectedContent } from "../../stores/selectionStore";

/** Turns a note's stack into an area whose headline is that note. Not built yet: does nothing. */
export function convertToStackheadline(_note: SelectedContent): void {}
