/**
 * The states in which the space bar keeps its default action (so spaces reach the text
 * fields of open dialogs and pop-ups) while still turning panning on. The states held in the
 * application's own stores are listed here; dialogs with a state of their own (the mapshot
 * dialog, the find bar, the sequence picker) add theirs with `keepSpaceDefaultWhile`.
 */
import { dashboardStore } from "../../stores/dashboardStore";
import { contextMenuStore } from "../../stores/generalStore";
import { anchorMode, createSnippetMode } from "../../stores/modeStore";

const states = new Set<() => boolean>([
  () => dashboardStore.textSearchModal || dashboardStore.searchModal,
  () => anchorMode.isActive && anchorMode.anchorComponent === "command",
  () => dashboardStore.themeStyleShortcutModal,
  () => Boolean(contextMenuStore.context) || Boolean(contextMenuStore.itemPassedFromContext),
  () => createSnippetMode.isActive,
  () => dashboardStore.templateAndSnippetModal,
]);

/** Adds a state; returns its removal. */
export function keepSpaceDefaultWhile(isOpen: () => boolean): () => void {
  states.add(isOpen);
  return () => void states.delete(isOpen);
}

export const spaceKeepsDefault = (): boolean => [...states].some((isOpen) => isOpen());
