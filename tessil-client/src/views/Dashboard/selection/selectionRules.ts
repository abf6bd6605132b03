/**
 * The dashboard's card selection as a pure step: the cards in page order (shown folders, then
 * shown maps), the card handled before, the clicked card and its modifiers give the two
 * selection lists that follow.
 */
export interface ShownCard {
  id: string;
  kind: "folder" | "map";
}

export interface CardSelection {
  selectedFolderIds: string[];
  selectedMapIds: string[];
}

export interface SelectModifiers {
  shiftKey: boolean;
  ctrlKey: boolean;
  metaKey: boolean;
}

const listOf = (kind: ShownCard["kind"]) => (kind === "folder" ? "selectedFolderIds" : "selectedMapIds");

export function nextSelection(
  cards: readonly ShownCard[],
  current: CardSelection,
  lastId: string | undefined,
  clicked: ShownCard,
  modifiers: SelectModifiers,
): CardSelection {
  const next = { selectedFolderIds: [...current.selectedFolderIds], selectedMapIds: [...current.selectedMapIds] };
  const from = lastId === undefined ? -1 : cards.findIndex((card) => card.id === lastId);
  const to = cards.findIndex((card) => card.id === clicked.id);
  if (modifiers.shiftKey && from >= 0 && to >= 0) {
    for (const card of cards.slice(Math.min(from, to), Math.max(from, to) + 1)) {
      const list = next[listOf(card.kind)];
      if (!list.includes(card.id)) list.push(card.id);
    }
    return next;
  }
  if (modifiers.ctrlKey || modifiers.metaKey) {
    const list = next[listOf(clicked.kind)];
    const at = list.indexOf(clicked.id);
    if (at >= 0) list.splice(at, 1);
    else list.push(clicked.id);
    return next;
  }
  return clicked.kind === "folder"
    ? { selectedFolderIds: [clicked.id], selectedMapIds: [] }
    : { selectedFolderIds: [], selectedMapIds: [clicked.id] };
}
