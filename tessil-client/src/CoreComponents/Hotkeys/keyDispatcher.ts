/**
 * The document's one key listener. A keydown goes to the enabled installed commands whose
 * keys match it: commands marked `first` in the capture phase (the key then goes no
 * further), the others in the bubbling phase, so a key that a handler nearer the focus (a
 * text editor) has stopped never reaches them. More than one enabled command answering one
 * key is a fault of the tables: the dispatcher runs them all, in order of installation, and
 * says so in development and tests.
 *
 * Watchers (`watchKeys`) see every keydown and keyup of their phase whatever commands do:
 * the tracked modifier state, the space bar's panning.
 */
import { installedCommands, isEnabled, type CommandRow, type InstalledCommand } from "./commands";
import { ALL_FIELDS, isInField, matchesCombo, matchesKeyValue, matchesShortcut } from "./keyMatch";

export type KeyPhase = "capture" | "bubble";

export interface KeyWatcher {
  phase: KeyPhase;
  down?(event: KeyboardEvent): void;
  up?(event: KeyboardEvent): void;
}

const REPORT_CONFLICTS = import.meta.env.DEV || import.meta.env.MODE === "test";

export function keyMatchesRow(event: KeyboardEvent, row: CommandRow): boolean {
  if (!row.keys?.length) return false;
  if (event.repeat && row.repeat === false) return false;
  const rule = row.shortcutTexts ? matchesShortcut : row.anyModifiers ? matchesKeyValue : matchesCombo;
  const matches = row.keys.some((key) => rule(event, key));
  return matches && !isInField(event.target, row.ignoreIn ?? ALL_FIELDS);
}

/** The enabled commands a keydown triggers in one phase, in order of installation. */
export function commandsForKey(event: KeyboardEvent, phase: KeyPhase): InstalledCommand[] {
  return installedCommands().filter(
    (command) => Boolean(command.row.first) === (phase === "capture") && keyMatchesRow(event, command.row) && isEnabled(command),
  );
}

function dispatchKeyDown(event: KeyboardEvent, phase: KeyPhase): void {
  const commands = commandsForKey(event, phase);
  if (REPORT_CONFLICTS && commands.filter(({ row }) => !row.shortcutTexts).length > 1) {
    console.warn(`Key "${event.key}" answered by ${commands.length} commands: ${commands.map((c) => c.row.name).join(", ")}`);
  }
  for (const { row, body } of commands) {
    if (row.preventDefault !== false) event.preventDefault();
    if (row.first) event.stopImmediatePropagation();
    body.perform(event);
  }
}

const watchers = new Set<KeyWatcher>();

function watch(event: KeyboardEvent, phase: KeyPhase): void {
  for (const watcher of [...watchers]) {
    if (watcher.phase !== phase) continue;
    if (event.type === "keydown") watcher.down?.(event);
    else watcher.up?.(event);
  }
}

const onCaptureDown = (event: KeyboardEvent) => {
  watch(event, "capture");
  dispatchKeyDown(event, "capture");
};
const onBubbleDown = (event: KeyboardEvent) => {
  watch(event, "bubble");
  dispatchKeyDown(event, "bubble");
};
const onCaptureUp = (event: KeyboardEvent) => watch(event, "capture");
const onBubbleUp = (event: KeyboardEvent) => watch(event, "bubble");

let users = 0;
let listening: Document | null = null;

/** Listens on the document while anyone needs it; returns this user's release. */
export function startKeyDispatcher(page: Document = document): () => void {
  if (users++ === 0) {
    listening = page;
    page.addEventListener("keydown", onCaptureDown, true);
    page.addEventListener("keyup", onCaptureUp, true);
    page.addEventListener("keydown", onBubbleDown);
    page.addEventListener("keyup", onBubbleUp);
  }
  let released = false;
  return () => {
    if (released) return;
    released = true;
    if (--users > 0 || !listening) return;
    listening.removeEventListener("keydown", onCaptureDown, true);
    listening.removeEventListener("keyup", onCaptureUp, true);
    listening.removeEventListener("keydown", onBubbleDown);
    listening.removeEventListener("keyup", onBubbleUp);
    listening = null;
  };
}

/** Adds a watcher of every key of its phase; returns its removal. */
export function watchKeys(watcher: KeyWatcher, page: Document = document): () => void {
  watchers.add(watcher);
  const release = startKeyDispatcher(page);
  return () => {
    watchers.delete(watcher);
    release();
  };
}
