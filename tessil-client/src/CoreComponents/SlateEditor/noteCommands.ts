/** The map's fixed keys that work on whole notes' documents. */
import type { CommandRow } from "../Hotkeys/commands";
import { useCommands } from "../Hotkeys/useCommands";
import { HandleNoteSpliting } from "./slateEditOperations";

export const NOTE_DOCUMENT_COMMANDS = [
  // Shift and the physical X key, whatever the layout types; the key's own action is kept.
  { name: "note.splitByParagraph", label: "mutiple Note Split", keys: ["shift+KeyX"], preventDefault: false },
] as const satisfies readonly CommandRow[];

export function useNoteDocumentCommands(): void {
  useCommands(NOTE_DOCUMENT_COMMANDS, { "note.splitByParagraph": { perform: () => void HandleNoteSpliting() } });
}
