/**
 * The states in which the space bar keeps its default action (so spaces reach the text
 * fields of open dialogs and pop-ups) while still turning panning on. The states of the
 * canvas's own stores are listed here; dialogs that live elsewhere (the searches, the
 * style-shortcut settings, the mapshot dialog, the find bar, the sequence picker, the
 * templates dialog) add theirs with `keepSpaceDefaultWhile`.
 */
import { contextMenuStore } from "../../stores/generalStore";
import { anchorMode, createSnippetMode } from "../../stores/modeStore";

const states = new Set<() => boolean>([
  () => anchorMode.isActive && anchorMode.anchorComponent === "command",
  () => Boolean(contextMenuStore.context) || Boolean(contextMenuStore.itemPassedFromContext),
  () => createSnippetMode.isActive,
]);

/** Adds a state; returns its removal. */
export function keepSpaceDefaultWhile(isOpen: () => boolean): () => void {
  states.add(isOpen);
  return () => void states.delete(isOpen);
}

export const spaceKeepsDefault = (): boolean => [...states].some((isOpen) => isOpen());
