import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { settle, startPage, place } from "../../test/freshStores";
import type { AreaData, MapData, StackData } from "../../stores/types";
import * as mapFixture from "../../test/mapFixture";

type Page = Awaited<ReturnType<typeof startPage>>;
let page: Page;

const STAMP = "2026-01-01T00:00:00.000Z";
const stack = (n: number): StackData => ({ ...mapFixture.stack(`stack_${n}`, [], n), lastInteraction: STAMP });
// Areas carry a title note, so that removing it is a change.
const area = (n: number): AreaData => ({
  ...mapFixture.area(`area_${n}`, { titleNote: mapFixture.note(`item_area_${n}:AREA-titleNote`) }),
  lastInteraction: STAMP,
});
const mapData = (mapId: string): MapData => ({
  mapId,
  name: mapId,
  lastInteraction: "2026-01-01T00:00:00.000Z",
  stacks: [stack(1), stack(2), stack(3)],
  areas: [area(1)],
  connections: [],
  previews: [],
});

const content = (mapId = "m") => page.currentMapContentStore[mapId]!.value;
const stamp = (mapId = "m") => page.currentMapStateStore[mapId]!.lastInteraction;
const pendingKeys = (mapId = "m") =>
  Object.fromEntries(
    Object.entries(page.getPendingChanges(mapId))
      .filter(([, byId]) => Object.keys(byId).length)
      .map(([kind, byId]) => [kind, Object.keys(byId).sort()]),
  );

beforeEach(async () => {
  page = await startPage();
  page.updateCmcsAndCmssWithLoadedMapData("m", mapData("m"));
  page.updateCmcsAndCmssWithLoadedMapData("other", mapData("other"));
  page.generalStore.mapID = "m";
  await settle();
});
afterEach(() => vi.restoreAllMocks());

describe("recording content changes", () => {
  it("records nothing and stamps nothing for a load", () => {
    expect(pendingKeys()).toEqual({});
    expect(stamp()).toEqual(new Date("2026-01-01T00:00:00.000Z"));
  });

  it.each<[string, () => void, Record<string, string[]>, boolean]>([
    ["a field inside a stack", () => { place(content().stacks[0]!, { x: 50 }); }, { stacks: ["stack_1"] }, true],
    ["an area's title note", () => { content().areas[0]!.titleNote = null; }, { areas: ["area_1"] }, true],
    ["an appended stack", () => { content().stacks.push(stack(4)); }, { stacks: ["stack_4"] }, true],
    // Stacks that only move to another index are unchanged: a stale copy of them is never sent.
    ["an inserted stack", () => { content().stacks.splice(1, 0, stack(9)); }, { stacks: ["stack_9"] }, true],
    ["the middle stack removed", () => { content().stacks.splice(1, 1); }, {}, true],
    ["the middle stack removed and the next one moved", () => { content().stacks.splice(1, 1); place(content().stacks[1]!, { x: 7 }); }, { stacks: ["stack_3"] }, true],
    ["the last stack removed", () => { content().stacks.pop(); }, {}, true],
    ["a whole list replaced", () => { content().previews = []; }, {}, false],
    ["the whole content replaced", () => { page.currentMapContentStore.m!.value = { stacks: [], areas: [], connections: [], previews: [] }; }, {}, false],
    ["the history slot", () => { page.currentMapContentStore.m!.history = { nodes: [], index: 0 }; }, {}, false],
  ])("%s", async (_, change, expected, stamped) => {
    const before = stamp();
    change();
    await settle();
    expect(pendingKeys()).toEqual(expected);
    if (stamped) expect(stamp()).not.toEqual(before);
    else expect(stamp()).toEqual(before);
  });

  it("keeps one set change per entity with its first time and the entity's current state", async () => {
    vi.useFakeTimers({ toFake: ["Date"] });
    vi.setSystemTime(new Date("2026-02-01T00:00:00.000Z"));
    const target = content().stacks[0]!;
    place(target, { x: 10 });
    (target as StackData & { extra?: string }).extra = "dropped later";
    await settle();
    vi.setSystemTime(new Date("2026-02-01T00:05:00.000Z"));
    place(target, { x: 20 });
    delete (target as StackData & { extra?: string }).extra;
    await settle();
    const [change, ...rest] = page.getPendingChanges("m").stacks.stack_1!;
    expect(rest).toEqual([]);
    expect(change).toMatchObject({ changeId: "stack_1", changeType: "set", lastInteraction: new Date("2026-02-01T00:00:00.000Z") });
    expect((change!.data as StackData).position.x).toBe(20);
    expect(change!.data).not.toHaveProperty("extra");
    vi.useRealTimers();
  });

  it("files each change under its own map", async () => {
    place(content("m").stacks[0]!, { x: 5 });
    place(content("other").areas[0]!, { y: 7 });
    await settle();
    expect(pendingKeys("m")).toEqual({ stacks: ["stack_1"] });
    expect(pendingKeys("other")).toEqual({ areas: ["area_1"] });
  });

  it("drops changes of a map without a state record", async () => {
    page.currentMapContentStore.ghost = { value: { stacks: [stack(1)], areas: [], connections: [], previews: [] } };
    await settle();
    place(page.currentMapContentStore.ghost.value.stacks[0]!, { x: 3 });
    await settle();
    expect(pendingKeys("ghost")).toEqual({});
  });

  it("keeps the empty-map flags in step with the content", async () => {
    expect(page.currentMapStateStore.m!.isEmptyMap).toBe(false);
    page.updateCmcsAndCmssWithLoadedMapData("empty", { mapId: "empty", name: "e" });
    await settle();
    expect(page.currentMapStateStore.empty!.isEmptyMap).toBe(true);
    expect(page.isMapEmpty("empty")).toBe(true);
    expect(page.mapEmptyStateStore.empty).toBe(true);
  });
});

describe("deleted identifiers", () => {
  it("lists each identifier once, in order, and never as both set and deleted", async () => {
    place(content().stacks[0]!, { x: 1.5 });
    await settle();
    page.trackDeletedData("areas", "area_9");
    page.trackDeletedData("stacks", "stack_1");
    page.trackDeletedData("areas", "area_2");
    page.trackDeletedData("areas", "area_9");
    expect(page.getDeletedItems()).toEqual({ stacks: ["stack_1"], areas: ["area_9", "area_2"], previews: [], connections: [] });
    expect(pendingKeys()).toEqual({});
    page.withdrawDeletedData("areas", "area_9");
    expect(page.getDeletedItems().areas).toEqual(["area_2"]);
    page.resetDeletedData();
    expect(page.getDeletedItems()).toEqual({ stacks: [], areas: [], previews: [], connections: [] });
  });

  it.each([
    ["an unknown kind", () => page.updatePendingChanges("maps" as never, "x", {}, "set")],
    ["an empty identifier", () => page.updatePendingChanges("stacks", "", {}, "set")],
  ])("refuses %s with a logged message", (_, call) => {
    const error = vi.spyOn(console, "error").mockImplementation(() => {});
    call();
    expect(error).toHaveBeenCalledWith("Invalid key or empty ID", expect.anything());
    expect(pendingKeys()).toEqual({});
  });

  it("isValidType accepts empty records and records with their kind's identifier", () => {
    const error = vi.spyOn(console, "error").mockImplementation(() => {});
    expect(page.isValidType({}, "stacks")).toBe(true);
    expect(page.isValidType({ areaId: "a" }, "areas")).toBe(true);
    expect(page.isValidType({ areaId: "a" }, "stacks")).toBe(false);
    expect(page.isValidType({}, "maps")).toBe(false);
    expect(error).toHaveBeenCalledWith("Unknown type: maps");
  });
});

describe("the save path", () => {
  const edit = async (x: number, id = 0) => {
    place(content().stacks[id]!, { x: x });
    await settle();
  };
  const storedRecord = async () => {
    await page.flushPendingChanges();
    const db = new page.IdbTextStore("pendingChangesDB", "pendingChangesStore");
    return JSON.parse(String(await db.get("m")));
  };

  it("takes detached copies and leaves the live records empty, other maps untouched", async () => {
    await edit(11);
    place(content("other").stacks[0]!, { x: 3 });
    page.trackDeletedData("areas", "area_1");
    await settle();
    const taken = page.takePendingForSave("m");
    await edit(12);
    expect((taken.pendingChanges.stacks.stack_1![0]!.data as StackData).position.x).toBe(11);
    expect(taken.deletedItems.areas).toEqual(["area_1"]);
    expect(page.getDeletedItems("m").areas).toEqual([]);
    expect(pendingKeys("m")).toEqual({ stacks: ["stack_1"] });
    expect(pendingKeys("other")).toEqual({ stacks: ["stack_1"] });
  });

  it.each<[string, (p: Page) => void, Record<string, string[]>, string[]]>([
    ["nothing happened since", () => {}, { stacks: ["stack_1", "stack_2"] }, ["area_1"]],
    ["a kept stack was deleted since", (p) => p.trackDeletedData("stacks", "stack_2", "m"), { stacks: ["stack_1"] }, ["area_1"]],
    ["the deleted area was re-created since", (p) => p.updatePendingChanges("areas", "area_1", { areaId: "area_1" }, "set", "m"), { stacks: ["stack_1", "stack_2"], areas: ["area_1"] }, []],
  ])("restorePending after a failed save: %s", async (_, meanwhile, expectedKeys, expectedDeletedAreas) => {
    await edit(21, 0);
    await edit(22, 1);
    page.trackDeletedData("areas", "area_1");
    const taken = page.takePendingForSave("m");
    meanwhile(page);
    await edit(23, 0); // a newer change of stack_1 wins over the taken one
    page.restorePending("m", taken);
    const restored = page.getPendingChanges("m");
    expect(pendingKeys()).toEqual(expectedKeys);
    expect((restored.stacks.stack_1![0]!.data as StackData).position.x).toBe(23);
    expect(page.getDeletedItems("m").areas).toEqual(expectedDeletedAreas);
  });

  it("confirmSaved removes only stored entries that still hold the sent values", async () => {
    await edit(31, 0);
    await edit(32, 1);
    page.trackDeletedData("areas", "area_1");
    await page.flushPendingChanges();
    const taken = page.takePendingForSave("m");
    await edit(33, 1); // stack_2 changed again after the save took it
    await page.flushPendingChanges();
    await page.confirmSaved("m", taken);
    const stored = await storedRecord();
    expect(Object.keys(stored.pendingChanges.stacks)).toEqual(["stack_2"]);
    expect(stored.pendingChanges.stacks.stack_2[0].data.position.x).toBe(33);
    expect(stored.deletedItems.areas).toEqual([]);
  });

  it("brings every map's pending changes back after a restart", async () => {
    await edit(41);
    place(content("other").areas[0]!, { x: 2 });
    page.trackDeletedData("previews", "preview_1", "other");
    await settle();
    await page.flushPendingChanges();
    await page.flushMapStores();
    page = await startPage({ keepStorage: true });
    expect(pendingKeys("m")).toEqual({ stacks: ["stack_1"] });
    expect(pendingKeys("other")).toEqual({ areas: ["area_1"] });
    expect(page.getDeletedItems("other").previews).toEqual(["preview_1"]);
  });

  it("keeps both windows' entries when two pages write the same map's record", async () => {
    await edit(51, 0);
    await page.flushMapStores();
    const first = page;
    const second = await startPage({ keepStorage: true });
    first.trackDeletedData("areas", "area_1", "m");
    second.updatePendingChanges("stacks", "stack_3", { stackId: "stack_3" }, "set", "m");
    await second.flushPendingChanges();
    await first.flushPendingChanges();
    page = second;
    const stored = await storedRecord();
    expect(Object.keys(stored.pendingChanges.stacks).sort()).toEqual(["stack_1", "stack_3"]);
    expect(stored.deletedItems.areas).toEqual(["area_1"]);
  });

  it("reloadMapFromStorage takes another window's newer copy and its pending entries", async () => {
    await page.flushMapStores();
    const other = await startPage({ keepStorage: true });
    place(other.ensureMapContent("m")!.value.stacks[0]!, { x: 77 });
    await settle();
    await other.flushMapStores();
    await other.flushPendingChanges();
    const writes = vi.spyOn(page.IdbTextStore.prototype, "write");
    await page.reloadMapFromStorage("m");
    await settle();
    await page.flushMapStores();
    expect(content().stacks[0]!.position.x).toBe(77);
    expect(writes).not.toHaveBeenCalled();
    expect(pendingKeys()).toEqual({ stacks: ["stack_1"] });
  });

  it("reloadMapFromStorage keeps this window's copy while it has unsent changes", async () => {
    await edit(61);
    await page.reloadMapFromStorage("m");
    expect(content().stacks[0]!.position.x).toBe(61);
  });
});

describe("entries across pages and unanswered saves", () => {
  const edit = async (x: number, id = 0) => {
    place(content().stacks[id]!, { x: x });
    await settle();
  };
  const stored = async () => {
    const db = new page.IdbTextStore("pendingChangesDB", "pendingChangesStore");
    return JSON.parse(String(await db.get("m")));
  };
  /** A lock service in which only the given stored entry's page is open. */
  const lockService = (held: () => string[]) =>
    vi.stubGlobal("navigator", {
      locks: {
        request: () => new Promise(() => {}),
        query: async () => ({ held: held().map((owner) => ({ name: `tessil-page-${owner}` })) }),
      },
    });
  afterEach(() => vi.unstubAllGlobals());

  it("a take stores what it took at once, and only a confirmed save removes it", async () => {
    await edit(71);
    const taken = page.takePendingForSave("m"); // the throttled write has not run
    await settle();
    await page.flushPendingChanges(); // a later write (the page being left) keeps it
    expect(Object.keys((await stored()).pendingChanges.stacks)).toEqual(["stack_1"]);
    await page.confirmSaved("m", taken);
    expect((await stored()).pendingChanges.stacks).toEqual({});
  });

  it("a page takes over stored entries only once the page that recorded them is gone", async () => {
    let open: string[] = [];
    lockService(() => open);
    page = await startPage();
    page.updateCmcsAndCmssWithLoadedMapData("m", mapData("m"));
    page.generalStore.mapID = "m";
    await settle();
    await edit(81);
    await page.flushPendingChanges();
    open = [(await stored()).owners.stacks.stack_1];

    const second = await startPage({ keepStorage: true });
    expect(Object.keys(second.getPendingChanges("m").stacks)).toEqual([]);
    open = [];
    await second.mergeStoredPendingChanges("m");
    expect(Object.keys(second.getPendingChanges("m").stacks)).toEqual(["stack_1"]);
  });

  it.each<[string, (x: number) => object[], string[]]>([
    ["the service holds the sent value: it goes", (x) => [{ ...stack(1), position: { x, y: 0 } }, stack(2)], ["stack_2"]],
    ["the service holds an older value: it stays to be sent", () => [stack(1), stack(2)], ["stack_1", "stack_2"]],
    ["one entity is there as sent, the other differs: only the first goes", (x) => [{ ...stack(1), position: { x: 5, y: 0 } }, { ...stack(2), position: { x: x + 1, y: 0 } }], ["stack_1"]],
  ])("after an unanswered save, %s", async (_, onService, expectedPending) => {
    await edit(91, 0);
    await edit(92, 1);
    const taken = page.takePendingForSave("m");
    page.restorePending("m", taken, true);
    expect(page.hasDoubtfulChanges("m")).toBe(true);
    const sent = (taken.pendingChanges.stacks.stack_1![0]!.data as StackData).position.x;
    await page.settleDoubtfulChanges("m", { stacks: JSON.parse(JSON.stringify(onService(sent))) });
    expect(pendingKeys().stacks ?? []).toEqual(expectedPending);
    expect(page.hasDoubtfulChanges("m")).toBe(false);
  });
});
