import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { mapSuggestedIcons } from "../constants";
import type { MapData } from "../../stores/types";
import {
  findTypedFolder,
  getMonthAbbreviation,
  getMostRecentlyCreatedMap,
  getRandomEmoji,
  isThereMapForMonth,
  newMonthlyMapTitle,
} from "./monthlyMaps";

const map = (mapId: string, name: string, createdAt: unknown): MapData => ({ mapId, name, createdAt }) as unknown as MapData;

/** Runs with the process's zone set to `zone` and the clock at `now`. */
function at(zone: string, now: string) {
  beforeEach(() => {
    vi.stubEnv("TZ", zone);
    vi.useFakeTimers({ now: new Date(now) });
  });
  afterEach(() => {
    vi.useRealTimers();
    vi.unstubAllEnvs();
  });
}

describe("month abbreviations and titles", () => {
  it("names the twelve months and nothing else", () => {
    expect(Array.from({ length: 12 }, (_, month) => getMonthAbbreviation(month)).join(" ")).toBe(
      "Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec",
    );
    expect(getMonthAbbreviation(12)).toBe("");
  });

  it("titles a new map with its month, year, part and emoji; without an emoji it ends in a blank", () => {
    expect(newMonthlyMapTitle("currentDailyNotes", "Mar", 2027, "🧩")).toBe("Daily Notes 📔- Mar 2027 - Part 1 🧩");
    expect(newMonthlyMapTitle("currentTasks", "Mar", 2027, null)).toBe("Tasks 📋- Mar 2027 - Part 1 ");
  });

  it("draws random emoji only from the map suggestions", () => {
    const suggested = new Set(mapSuggestedIcons.map((entry) => entry.icon));
    for (let i = 0; i < 50; i++) {
      const drawn = getRandomEmoji();
      expect(drawn.iconType).toBe("emoji");
      expect(suggested.has(drawn.icon)).toBe(true);
    }
  });
});

describe("the current map of a typed folder, on 1 March in UTC", () => {
  at("UTC", "2027-03-01T10:00:00Z");

  it.each<[string, MapData[], string | undefined]>([
    ["only February's map: none is current", [map("feb", "Daily Notes 📔- Feb 2027", "2027-02-27T09:00:00Z")], undefined],
    [
      "the latest of March's maps, whatever its place",
      [
        map("early", "Daily Notes 📔- Mar 2027", "2027-03-01T08:00:00Z"),
        map("late", "Daily Notes 📔- Mar 2027", new Date("2027-03-01T09:00:00Z")),
        map("earlier", "Daily Notes 📔- Mar 2027", "2027-03-01T07:00:00Z"),
      ],
      "late",
    ],
    ["a renamed map without the month is not current", [map("renamed", "My notes", "2027-03-01T09:00:00Z")], undefined],
    [
      "equal times: the one listed first",
      [map("first", "Mar notes", "2027-03-01T09:00:00.000Z"), map("second", "Mar notes", new Date("2027-03-01T09:00:00Z"))],
      "first",
    ],
    [
      "unreadable or missing dates never count",
      [map("bad", "Mar", "not a date"), map("none", "Mar", undefined), map("ok", "Mar", "2027-03-01T01:00:00Z")],
      "ok",
    ],
    ["March of another year is not current", [map("old", "Mar", "2026-03-15T00:00:00Z")], undefined],
  ])("%s", (_case, maps, expected) => {
    expect(getMostRecentlyCreatedMap({ maps })?.mapId).toBe(expected);
  });

  it("gives nothing for a folder without maps", () => {
    expect(getMostRecentlyCreatedMap({})).toBeUndefined();
    expect(getMostRecentlyCreatedMap(undefined)).toBeUndefined();
    expect(isThereMapForMonth(undefined)).toBe(false);
    expect(isThereMapForMonth([])).toBe(false);
  });
});

describe("one zone east of UTC, 1 April at 01:30 local (31 March 23:30 UTC)", () => {
  at("Europe/Berlin", "2027-03-31T23:30:00Z");
  const lateMarch = map("m", "Daily Notes 📔- Mar 2027", "2027-03-31T22:00:00Z");

  it("the current map goes by the UTC month, whether the month has a map by the local month", () => {
    expect(getMostRecentlyCreatedMap({ maps: [lateMarch] })?.mapId).toBe("m");
    expect(isThereMapForMonth([lateMarch])).toBe(false);
  });

  it("a map created (by UTC) in the local month counts for it", () => {
    vi.setSystemTime(new Date("2027-04-10T12:00:00Z"));
    expect(isThereMapForMonth([map("bad", "x", "garbage"), map("a", "x", new Date("2027-04-02T00:00:00Z"))])).toBe(true);
  });
});

describe("typed folders", () => {
  it("finds the first root folder of the type, never an ordinary folder named like it", () => {
    const tree = {
      root: {
        maps: [],
        folders: [
          { folderId: "plain", name: "Tasks", folderType: null },
          { folderId: "tasks", name: "Tasks", folderType: "currentTasks" },
          { folderId: "tasks-2", name: "Tasks", folderType: "currentTasks" },
        ],
      },
    };
    expect(findTypedFolder(tree, "currentTasks")?.folderId).toBe("tasks");
    expect(findTypedFolder(tree, "currentDailyNotes")).toBeUndefined();
    expect(findTypedFolder(undefined, "currentTasks")).toBeUndefined();
  });
});
