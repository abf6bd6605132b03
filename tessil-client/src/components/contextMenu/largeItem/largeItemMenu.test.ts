import { describe, expect, it } from "vitest";
import type { FolderData, MapData } from "../../../stores/types";
import { createdAtText } from "./createdAtText";
import { menuTargets, type MenuTargets } from "./menuTargets";
import { pickerPosition } from "./pickerPosition";

const map = (mapId: string) => ({ mapId, name: mapId }) as MapData;
const folder = (folderId: string) => ({ folderId, name: folderId }) as FolderData;
const selection = (maps: string[], folders: string[] = []): MenuTargets => ({ selectedMapIds: maps, selectedFolderIds: folders });

describe("the cards a card menu acts on", () => {
  it.each([
    ["the card the opener selected", selection(["B"]), map("B"), selection(["B"])],
    ["another card selected", selection(["A"]), map("B"), selection(["B"])],
    ["a selection holding the card", selection(["A", "B"]), map("A"), selection(["A", "B"])],
    ["a selection without the card", selection(["A", "B"]), map("C"), selection(["C"])],
    ["a folder in a mixed selection", selection(["A"], ["F"]), folder("F"), selection(["A"], ["F"])],
    ["a folder whose id a selected map shares", selection(["F"]), folder("F"), selection([], ["F"])],
  ])("%s", (_case, selected, clicked, expected) => {
    expect(menuTargets(selected, clicked)).toEqual(expected);
  });

  it("copies the selection, so emptying it later leaves the set", () => {
    const selected = selection(["A", "B"]);
    const targets = menuTargets(selected, map("A"));
    selected.selectedMapIds.length = 0;
    expect(targets.selectedMapIds).toEqual(["A", "B"]);
  });
});

describe("the creation date text", () => {
  const today = new Date(2026, 11, 17, 12);
  it.each([
    ["an ISO date", "2025-03-05T12:00:00.000Z", "5.3.2025"],
    ["two-digit day and month", "2024-11-23T12:00:00Z", "23.11.2024"],
    ["a date only", "2025-01-09", "9.1.2025"],
    ["missing", undefined, "17.12.2026"],
    ["empty", "", "17.12.2026"],
    ["not a date", "yesterday", "17.12.2026"],
    ["out of range", "2025-13-45T00:00:00Z", "17.12.2026"],
    ["a number", 1741168800000, "17.12.2026"],
  ])("%s", (_case, createdAt, text) => {
    expect(createdAtText(createdAt, today)).toBe(text);
  });
});

describe("where the icon picker opens", () => {
  const view = (width: number, height: number, scrollX = 0, scrollY = 0) => ({ width, height, scrollX, scrollY });
  it.each([
    ["low in a narrow window: the fixed place", { x: 300, y: 600 }, view(1366, 768), { x: 800, y: 55 }],
    ["low in a wide window: up and left by the picker", { x: 1000, y: 900 }, view(1920, 1080), { x: 620, y: 330 }],
    ["high in the window: where the menu is", { x: 1000, y: 100 }, view(1920, 1080), { x: 1000, y: 100 }],
    ["lower half with room for the width only", { x: 500, y: 600 }, view(1920, 1000), { x: 500, y: 30 }],
    ["lower half of a 1440 px window counts as narrow", { x: 500, y: 700 }, view(1440, 900), { x: 800, y: 55 }],
    ["upper half of a short window stays", { x: 200, y: 150 }, view(1920, 320), { x: 200, y: 150 }],
    ["scroll offsets are added", { x: 1000, y: 900 }, view(1920, 1080, 15, 40), { x: 635, y: 370 }],
    ["scroll offsets also move the fixed place", { x: 300, y: 600 }, view(1366, 768, 0, 100), { x: 800, y: 155 }],
  ])("%s", (_case, position, window, expected) => {
    expect(pickerPosition(position, window)).toEqual(expected);
  });
});
