/**
 * Notes' documents are immutable values in the content store: a document is many small
 * nodes, and making each observable (and snapshotting each again whenever its note is
 * touched) cost more than everything else a drop or a copy does. Nothing edits a document
 * node by node: every edit replaces the note's whole document, so views and history
 * records share documents safely. Every path that puts items into the store passes them
 * through here.
 */
import type { AreaData, ItemData, MapContentData, NoteItemData, StackData } from "./types";
import { asImmutable } from "../utils/helpers/immutable";

type WithDocument = Pick<ItemData, "content"> | NoteItemData | null | undefined;

/** Makes the item's document immutable in place; returns the item. */
export function storeItemDocument<T extends WithDocument>(item: T): T {
  const content = item?.content as { slateContent?: unknown } | undefined;
  if (content?.slateContent && typeof content.slateContent === "object") {
    content.slateContent = asImmutable(content.slateContent);
  }
  return item;
}

/** Makes the documents of stacks' items and areas' title notes immutable, in place. */
export function storeEntityDocuments(entities: readonly unknown[] | undefined): void {
  for (const entity of entities ?? []) {
    const candidate = entity as Partial<Pick<StackData, "items"> & Pick<AreaData, "titleNote">> | null;
    if (!candidate || typeof candidate !== "object") continue;
    if (Array.isArray(candidate.items)) candidate.items.forEach(storeItemDocument);
    if (candidate.titleNote) storeItemDocument(candidate.titleNote);
  }
}

/** Makes every document of a map's content immutable, in place; returns the content. */
export function storeContentDocuments<T extends Partial<MapContentData> | undefined>(content: T): T {
  storeEntityDocuments(content?.stacks);
  storeEntityDocuments(content?.areas);
  return content;
}
