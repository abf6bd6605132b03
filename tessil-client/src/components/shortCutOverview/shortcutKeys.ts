/**
 * How a key combination text is shown as key caps, and how the recorder turns pressed keys
 * into the words of a combination text.
 */

export const BLANK_CAP = "Blank";
export const MOD_WORD = "mod";

export interface KeyCap {
  label: string;
  /** The cap stands for the platform's command modifier (shown with a small "mod" badge). */
  isMod: boolean;
}

/** The text a cell is given: the combination with its first "Key" removed, empty for none. */
export const shownShortcut = (text: string | null | undefined): string => (text ?? "").replace("Key", "");

export const isMacPlatform = (platform: string = navigator.platform): boolean => platform.toUpperCase().includes("MAC");

/** One cap per "+"-separated part; `mod` reads "Cmd" on a Mac and "Ctrl" elsewhere; an empty text is one "Blank" cap. */
export function keyCaps(text: string, isMac: boolean): KeyCap[] {
  if (text === "") return [{ label: BLANK_CAP, isMod: false }];
  return text.split("+").map((part) => (part === MOD_WORD ? { label: isMac ? "Cmd" : "Ctrl", isMod: true } : { label: part, isMod: false }));
}

const MODIFIER_WORDS: Readonly<Record<string, string>> = {
  MetaLeft: MOD_WORD,
  MetaRight: MOD_WORD,
  ControlLeft: MOD_WORD,
  ControlRight: MOD_WORD,
  ShiftLeft: "shift",
  ShiftRight: "shift",
  AltLeft: "alt",
  AltRight: "alt",
};

/** The word a pressed key records: its physical code, with the modifier keys folded to their words. */
export const recordedWord = (code: string): string => MODIFIER_WORDS[code] ?? code;

/** The list after a key press: a word already in it is taken out, a new one appended. */
export const toggleWord = (words: readonly string[], word: string): string[] =>
  words.includes(word) ? words.filter((each) => each !== word) : [...words, word];
