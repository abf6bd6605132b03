import { describe, expect, it } from "vitest";
import { isMacPlatform, keyCaps, recordedWord, shownShortcut, toggleWord } from "./shortcutKeys";

const labels = (text: string, mac = false) => keyCaps(text, mac).map((cap) => (cap.isMod ? `${cap.label}(mod)` : cap.label));

describe("key caps of a combination", () => {
  it.each<[string, string | null, boolean, string[]]>([
    ["a default combination", "mod+alt+shift+KeyD", false, ["Ctrl(mod)", "alt", "shift", "D"]],
    ["on a Mac", "mod+KeyX", true, ["Cmd(mod)", "X"]],
    ["only the first Key goes", "KeyK+shift", false, ["K", "shift"]],
    ["a key without Key", "mod+arrowUp", false, ["Ctrl(mod)", "arrowUp"]],
    ["none", null, false, ["Blank"]],
    ["an empty text", "", false, ["Blank"]],
    ["hostile: a lone plus", "+", false, ["", ""]],
    ["hostile: markup", "<b>x</b>", false, ["<b>x</b>"]],
  ])("%s", (_case, text, mac, expected) => {
    expect(labels(shownShortcut(text), mac)).toEqual(expected);
  });

  it.each([
    ["MacIntel", true],
    ["Win32", false],
    ["Linux x86_64", false],
    ["macos", true],
  ])("platform %j reads as a Mac: %s", (platform, mac) => {
    expect(isMacPlatform(platform)).toBe(mac);
  });
});

describe("the recorder's words", () => {
  it.each([
    ["ControlLeft", "mod"],
    ["ControlRight", "mod"],
    ["MetaLeft", "mod"],
    ["MetaRight", "mod"],
    ["ShiftRight", "shift"],
    ["AltLeft", "alt"],
    ["KeyJ", "KeyJ"],
    ["Digit1", "Digit1"],
    ["ArrowUp", "ArrowUp"],
    ["Enter", "Enter"],
  ])("%s records %j", (code, word) => {
    expect(recordedWord(code)).toBe(word);
  });

  it("a key pressed again is taken back, in the order pressed otherwise", () => {
    const presses = ["ControlLeft", "KeyQ", "AltLeft", "KeyQ", "ControlRight", "KeyD", "ControlLeft"];
    const lists = presses.reduce<string[][]>((seen, code) => [...seen, toggleWord(seen.at(-1) ?? [], recordedWord(code))], []);
    expect(lists.map((words) => words.join("+"))).toEqual(["mod", "mod+KeyQ", "mod+KeyQ+alt", "mod+alt", "alt", "alt+KeyD", "alt+KeyD+mod"]);
  });
});
