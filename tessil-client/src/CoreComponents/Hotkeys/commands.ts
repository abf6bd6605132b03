/**
 * The window's commands: one registry through which keys, and the shortcut tables, context
 * menus, inspector and action bar, trigger operations by name.
 *
 * A command is a row of data and a body. The row (`CommandRow`) names it, labels it for
 * people and says which keys trigger it and how they are matched; the owner of the operation
 * installs the body (`CommandBody`: `perform`, and `enabled`, which gates keys and calls):
 *
 *   const ROWS = [{ name: "canvas.delete", label: "Delete", keys: ["Backspace"] }] as const;
 *   useCommands(ROWS, { "canvas.delete": { perform: () => deleteAction(), enabled: hasSelection } });
 *   runCommand("canvas.delete"); // a menu item or a button
 *
 * Installing returns the removal. A name installed twice (two views of one kind) is one
 * command: a call by name runs the latest installation. Keys reach commands through the
 * document's key dispatcher (keyDispatcher.ts).
 */
import type { FieldKind, KeyCombo } from "./keyMatch";

export interface CommandRow {
  /** Unique, dotted by owner: "canvas.delete". */
  readonly name: string;
  /** What people see in menus and lists. */
  readonly label: string;
  /** Key combinations (`matchesCombo`), or with `anyModifiers` key values (`matchesKeyValue`), or with `shortcutTexts` configured texts. */
  readonly keys?: readonly KeyCombo[];
  /** Keys match their key value whatever modifiers are held (default false). */
  readonly anyModifiers?: boolean;
  /**
   * Keys are configurable shortcut texts (`matchesShortcut`). Several such commands answering
   * one key is intended (a main and another action's alternative) and goes unreported.
   */
  readonly shortcutTexts?: boolean;
  /** Element kinds in which the keys stay silent (default: every field). */
  readonly ignoreIn?: readonly FieldKind[];
  /** Suppress the key's default action when the command runs (default true). */
  readonly preventDefault?: boolean;
  /** A held key's repeats run the command again (default true). */
  readonly repeat?: boolean;
  /**
   * Offered the key before any handler nearer the focus, which then never sees it (a modal
   * dialog's Escape). Other commands see a key only when nothing nearer the focus stopped it.
   */
  readonly first?: boolean;
}

export interface CommandBody {
  /** Runs the command; `event` is the key that triggered it, if a key did. */
  perform(event?: KeyboardEvent): void;
  /** Whether the command can run now (default: always). */
  enabled?(): boolean;
}

export interface InstalledCommand {
  readonly row: CommandRow;
  readonly body: CommandBody;
}

const installed: InstalledCommand[] = [];

/** Installs a command; returns its removal. */
export function installCommand(row: CommandRow, body: CommandBody): () => void {
  const entry: InstalledCommand = { row, body };
  installed.push(entry);
  return () => {
    const index = installed.indexOf(entry);
    if (index >= 0) installed.splice(index, 1);
  };
}

/** Every installed command, oldest first. */
export function installedCommands(): readonly InstalledCommand[] {
  return installed;
}

/** The latest installation of a command. */
export function findCommand(name: string): InstalledCommand | undefined {
  return installed.findLast((entry) => entry.row.name === name);
}

export const isEnabled = ({ body }: InstalledCommand): boolean => body.enabled?.() ?? true;

/** Runs a command by name if it is installed and enabled; whether it ran. */
export function runCommand(name: string, event?: KeyboardEvent): boolean {
  const command = findCommand(name);
  if (!command || !isEnabled(command)) return false;
  command.body.perform(event);
  return true;
}
