import { beforeEach, describe, expect, it, vi } from "vitest";
import { generalStore } from "../../../stores/generalStore";
import { mapShotSequenceStore, setActiveSequence } from "../../../stores/mapshots/mapShotSequenceStore";
import { canGoNext, canGoPrevious } from "../../../stores/mapshots/sequenceSteps";
import type { IMapshot, MapShotSequence, MapshotSequenceItem } from "../../../stores/mapshots/types";
import { scrollToMapShotPosition } from "../mapShotPosition";
import { showStep, startAtFirstStep, stepNext, stepPrevious } from "./sequenceStepping";

vi.mock("../mapShotPosition", () => ({ scrollToMapShotPosition: vi.fn() }));

const shot = (mapId: string, x: number): IMapshot => ({
  id: `shot-${mapId}-${x}`,
  is_public: false,
  map_id: mapId,
  map_name: "Plan",
  name: "Mapshot",
  positions: { boxWidth: 10, boxHeight: 10, canvasPosition: { x, y: -x } },
  s3_url: "",
  zoomLevel: 0.5,
});
const sequenceOf = (...shots: unknown[]): MapShotSequence => ({ id: "seq", name: "Tour", mapshots: shots.map((mapshot_id, position) => ({ mapshot_id: mapshot_id as IMapshot, position })) });
const navigate = vi.fn();
const position = () => mapShotSequenceStore.actionBar.activeSequence?.currentStep?.position ?? null;

beforeEach(() => {
  navigate.mockReset();
  vi.mocked(scrollToMapShotPosition).mockReset();
  generalStore.mapID = "open";
  mapShotSequenceStore.actionBar.activeSequence = null;
});

describe("canGoNext and canGoPrevious", () => {
  it.each<[string, MapshotSequenceItem | null, number, [boolean, boolean]]>([
    ["no current step", null, 3, [false, false]],
    ["the first of three", { position: 0 } as MapshotSequenceItem, 3, [true, false]],
    ["the middle of three", { position: 1 } as MapshotSequenceItem, 3, [true, true]],
    ["the last of three", { position: 2 } as MapshotSequenceItem, 3, [false, true]],
    ["the only step", { position: 0 } as MapshotSequenceItem, 1, [false, false]],
  ])("%s", (_case, current, count, expected) => {
    expect([canGoNext(current, count), canGoPrevious(current)]).toEqual(expected);
  });
});

describe("stepping the active sequence", () => {
  const onMap = shot("open", 1);
  const elsewhere = shot("other map", 2);
  const noPosition = { ...shot("open", 3), positions: {} };
  it.each<[string, MapShotSequence, number | null, "next" | "previous", number | null, string | null, boolean]>([
    ["next on the open map moves the view", sequenceOf(onMap, onMap), 0, "next", 1, null, true],
    ["next at the last step does nothing", sequenceOf(onMap, onMap), 1, "next", 1, null, false],
    ["previous at the first step does nothing", sequenceOf(onMap, onMap), 0, "previous", 0, null, false],
    ["previous on the open map moves the view", sequenceOf(onMap, onMap, onMap), 2, "previous", 1, null, true],
    ["next onto another map opens it at the mapshot", sequenceOf(onMap, elsewhere), 0, "next", 1, "/map/other%20map?position=%7B%22x%22%3A2%2C%22y%22%3A-2%7D&zoomLevel=0.5", false],
    ["next onto a step without a position", sequenceOf(onMap, noPosition), 0, "next", 1, null, false],
    ["next onto a step without a mapshot record", sequenceOf(onMap, "shot-id"), 0, "next", 1, null, false],
    ["next onto a step whose mapshot is null", sequenceOf(onMap, null), 0, "next", 1, null, false],
    ["next without a current step does nothing", sequenceOf(onMap, onMap), null, "next", null, null, false],
  ])("%s", (_case, sequence, from, direction, to, opened, moved) => {
    setActiveSequence(sequence);
    const active = mapShotSequenceStore.actionBar.activeSequence!;
    active.currentStep = from === null ? null : active.item.mapshots[from]!;
    (direction === "next" ? stepNext : stepPrevious)(navigate);
    expect(position()).toBe(to);
    expect(navigate.mock.calls.map((call) => call[0])).toEqual(opened ? [opened] : []);
    expect(vi.mocked(scrollToMapShotPosition).mock.calls).toEqual(moved ? [[{ x: 1, y: -1 }, 0.5, "open"]] : []);
  });

  it.each<[string, unknown, number | null, string | null]>([
    ["steps: the first becomes current", sequenceOf(shot("open", 1), shot("open", 2)), 0, null],
    ["a first step on another map: it opens", sequenceOf(shot("far", 5)), 0, "/map/far?position=%7B%22x%22%3A5%2C%22y%22%3A-5%7D&zoomLevel=0.5"],
    ["no steps: nothing", sequenceOf(), null, null],
    ["steps that are not a list: nothing", { id: "seq", name: "Tour", mapshots: { 0: {} } }, null, null],
  ])("starting with %s", (_case, sequence, expected, opened) => {
    setActiveSequence(sequence as MapShotSequence);
    startAtFirstStep(navigate);
    expect(position()).toBe(expected);
    expect(navigate.mock.calls.map((call) => call[0])).toEqual(opened ? [opened] : []);
  });

  it.each<[string, unknown, boolean]>([
    ["a mapshot on the open map", shot("open", 7), true],
    ["a mapshot on another map", shot("other", 7), false],
    ["a mapshot without a position", { ...shot("open", 7), positions: undefined }, false],
    ["a mapshot without a map", { ...shot("", 7) }, false],
    ["a missing mapshot record", undefined, false],
  ])("showing %s moves the view only when it lies on the open map", (_case, mapshot, moves) => {
    showStep({ mapshot_id: mapshot as IMapshot, position: 0 });
    expect(vi.mocked(scrollToMapShotPosition).mock.calls).toEqual(moves ? [[{ x: 7, y: -7 }, 0.5, "open"]] : []);
  });
});
