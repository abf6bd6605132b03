/**
 * The window's internal clipboard. The copy feature fills it; until then it holds nothing,
 * and lookups and selection reads from it find nothing. `app/wiring` makes it answer them.
 */
import type { LookupKind } from "../../CoreComponents/CMS/lookups";
import type { SelectedContent, SelectedContentType } from "../../stores/selectionTypes";

export const ClipBoard_ = {
  /** The area, stack or connection stored under an identifier in the last copied content. */
  getParsedObjWithID(_id: string, _kind: LookupKind): unknown {
    return undefined;
  },
  /** The selection at copy time, by kind. */
  getSelectionSnapshot(): Partial<Record<SelectedContentType, Map<string, SelectedContent>>> | undefined {
    return undefined;
  },
};
