import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { createActor, getNextSnapshot, waitFor } from "xstate";
import { settle, startPage } from "../../test/freshStores";
import type { MapData, StackData } from "../../stores/types";
import type { SyncServices } from "./steps";
import * as mapFixture from "../../test/mapFixture";

type Page = Awaited<ReturnType<typeof startPage>>;
type MachineModule = typeof import("./mapSyncMachine");

const T0 = "2026-03-01T10:00:00.000Z";
const T1 = "2026-03-01T11:00:00.000Z";
const T2 = "2026-03-01T12:00:00.000Z";

const stack = (id: string, x = 0): StackData => ({ ...mapFixture.stack(id, [], x), lastInteraction: T0 });
const serviceMap = (extra: Partial<MapData> = {}): MapData => ({
  mapId: "m",
  name: "Service map",
  lastSync: T2,
  lastInteraction: T2,
  stacks: [stack("s_service")],
  areas: [],
  previews: [],
  connections: [],
  ...extra,
});

let page: Page;
let machines: MachineModule;
let services: { [K in keyof SyncServices]: ReturnType<typeof vi.fn> };
let notify: ReturnType<typeof vi.fn>;

/** A local copy in step with the service at T1. */
function localMap(stamps: Partial<MapData> = { lastSync: T1, lastInteraction: T1 }) {
  page.updateCmcsAndCmssWithLoadedMapData("m", { mapId: "m", name: "Local", stacks: [stack("s1")], areas: [], previews: [], connections: [], ...stamps });
}

function start() {
  const actor = createActor(machines.createMapSyncMachine("m", services as unknown as SyncServices, { notify }));
  actor.start();
  return actor;
}
type Actor = ReturnType<typeof start>;

const pass = async (actor: Actor, trigger: "load" | "network" = "load") => {
  actor.send({ type: "PREPARECOMPARISON", trigger });
  await waitFor(actor, (s) => s.matches("idle"));
  await settle();
};

async function editStack(x: number) {
  page.setField(page.currentMapContentStore.m!.value.stacks[0]!, "position", { x, y: 0 });
  await settle();
}

beforeEach(async () => {
  vi.useFakeTimers({ toFake: ["setTimeout", "clearTimeout", "Date"] });
  vi.setSystemTime(new Date("2026-03-01T13:00:00.000Z"));
  page = await startPage();
  machines = await import("./mapSyncMachine");
  notify = vi.fn();
  services = {
    isOnline: vi.fn(() => true),
    fetchStamps: vi.fn(async () => ({ lastSync: T1, lastInteraction: T1 })),
    fetchMap: vi.fn(async () => serviceMap()),
    save: vi.fn(async () => ({ ok: true })),
    saveMapScreenshot: vi.fn(),
  };
  vi.spyOn(console, "error").mockImplementation(() => {});
});
afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
});

describe("the transition table", () => {
  const table: Record<string, string[]> = {
    idle: ["PREPARECOMPARISON", "SAVEMAP", "LOADMAP"],
    prepareComparison: ["COMPAREMAPS", "LOADMAP", "IDLE", "ERROR"],
    compareMaps: ["LOADMAP", "SAVEMAP", "MERGEMAPS", "IDLE", "ERROR"],
    loadMap: ["IDLE", "ERROR"],
    saveMap: ["IDLE", "ERROR"],
    mergeMaps: ["IDLE", "SAVEMAP", "ERROR"],
    error: ["RETRYCOMPAREMAPS", "RETRYLOADMAPS", "RETRYSAVEMAPS", "RETRYMERGEMAPS", "IDLE"],
  };
  const allEvents = [...new Set(Object.values(table).flat())];
  const eventOf = (type: string) => ({ type, trigger: "load", prev: "LOADMAP", retry: true }) as never;

  it.each(Object.keys(table))("%s ignores every event it does not list", (state) => {
    const machine = machines.createMapSyncMachine("m", services as unknown as SyncServices);
    const snapshot = machine.resolveState({ value: state, context: { retryCount: 0, syncing: true, trigger: "load", mapId: "m", isReadyToRender: false } });
    for (const type of allEvents) {
      const moved = getNextSnapshot(machine, snapshot, eventOf(type)).value !== state;
      expect([type, moved]).toEqual([type, table[state]!.includes(type)]);
    }
  });

  it("retry events pass only while retryCount is below 3", () => {
    const machine = machines.createMapSyncMachine("m", services as unknown as SyncServices);
    const at = (retryCount: number) =>
      machine.resolveState({ value: "error", context: { retryCount, syncing: true, trigger: undefined, mapId: "m", isReadyToRender: false } });
    expect(getNextSnapshot(machine, at(2), { type: "RETRYLOADMAPS" }).value).toBe("loadMap");
    expect(getNextSnapshot(machine, at(3), { type: "RETRYLOADMAPS" }).value).toBe("error");
  });
});

describe("passes", () => {
  it("creation turns syncing off and shows nothing yet", () => {
    const actor = start();
    expect(actor.getSnapshot().context).toMatchObject({ syncing: false, isReadyToRender: false, trigger: "load", retryCount: 0 });
  });

  it("offline: ready from the local copy, nothing asked of the service", async () => {
    localMap();
    services.isOnline.mockReturnValue(false);
    const actor = start();
    await pass(actor);
    expect(actor.getSnapshot().context.isReadyToRender).toBe(true);
    expect(services.fetchStamps).not.toHaveBeenCalled();
    expect(notify).not.toHaveBeenCalled();
  });

  it("equal stamps: compares, refreshes the thumbnail, clears the trigger and shows the map", async () => {
    localMap();
    page.generalStore.mapsBeingLoaded = ["m"];
    const actor = start();
    actor.send({ type: "PREPARECOMPARISON", trigger: "network" });
    expect(actor.getSnapshot().context).toMatchObject({ syncing: true, trigger: "network" });
    await waitFor(actor, (s) => s.matches("idle"));
    expect(actor.getSnapshot().context).toMatchObject({ syncing: false, trigger: undefined, isReadyToRender: true });
    expect(services.saveMapScreenshot).toHaveBeenCalledWith("m");
    expect(services.save).not.toHaveBeenCalled();
    expect(services.fetchMap).not.toHaveBeenCalled();
    expect(page.generalStore.mapsBeingLoaded).toEqual([]);
  });

  it.each([
    ["no local record", () => {}],
    ["the service synchronised later", () => localMap({ lastSync: T0, lastInteraction: T0 })],
    ["no local lastSync", () => localMap({ lastInteraction: T0 })],
  ])("%s: loads the service's map over the local copy", async (_, prepare) => {
    prepare();
    services.fetchStamps.mockResolvedValue({ lastSync: T1, lastInteraction: T1 });
    const actor = start();
    await pass(actor);
    expect(services.fetchMap).toHaveBeenCalledTimes(1);
    expect(page.currentMapContentStore.m!.value.stacks.map((s) => s.stackId)).toEqual(["s_service"]);
    expect(page.getCmss("m")!.lastSync).toEqual(new Date(T2));
    expect(actor.getSnapshot().context.isReadyToRender).toBe(true);
  });

  it("a trigger during a pass is lost", async () => {
    localMap();
    let answer!: (value: unknown) => void;
    services.fetchStamps.mockReturnValue(new Promise((resolve) => (answer = resolve)));
    const actor = start();
    actor.send({ type: "PREPARECOMPARISON", trigger: "load" });
    actor.send({ type: "PREPARECOMPARISON", trigger: "visibility" });
    answer({ lastSync: T1, lastInteraction: T1 });
    await waitFor(actor, (s) => s.matches("idle"));
    expect(services.fetchStamps).toHaveBeenCalledTimes(1);
  });

  it("a local edit is saved once; both stamps become one moment and the next pass sends nothing", async () => {
    localMap();
    const actor = start();
    await editStack(50);
    await pass(actor);
    expect(services.save).toHaveBeenCalledTimes(1);
    const body = services.save.mock.calls[0]![0] as Record<string, unknown>;
    expect(Object.keys(body.stacks as object)).toEqual(["s1"]);
    expect(body.isNew).toBe(false);
    const state = page.getCmss("m")!;
    expect(state.lastSync).toEqual(state.lastInteraction);
    services.fetchStamps.mockResolvedValue({ lastSync: new Date(Date.now() - 5).toISOString(), lastInteraction: T1 });
    await pass(actor);
    expect(services.save).toHaveBeenCalledTimes(1);
    expect(page.isPendingChangesEmpty(page.getPendingChanges("m"))).toBe(true);
  });

  it("a save tries three times, 1 s and 2 s apart, then gives up and keeps the changes", async () => {
    localMap();
    services.save.mockRejectedValue(new Error("down"));
    const actor = start();
    await editStack(70);
    actor.send({ type: "PREPARECOMPARISON", trigger: "load" });
    await waitFor(actor, (s) => s.matches("saveMap"));
    await settle();
    expect(services.save).toHaveBeenCalledTimes(1);
    await vi.advanceTimersByTimeAsync(999);
    expect(services.save).toHaveBeenCalledTimes(1);
    await vi.advanceTimersByTimeAsync(1);
    expect(services.save).toHaveBeenCalledTimes(2);
    await vi.advanceTimersByTimeAsync(2000);
    expect(services.save).toHaveBeenCalledTimes(3);
    await waitFor(actor, (s) => s.matches("idle"));
    expect(console.error).toHaveBeenCalledWith("Failed to save map after retries:", expect.any(Error));
    expect(actor.getSnapshot().context.retryCount).toBe(0);
    expect(Object.keys(page.getPendingChanges("m").stacks)).toEqual(["s1"]);
    // The same payload went out on every attempt.
    expect(services.save.mock.calls[1]![0]).toBe(services.save.mock.calls[0]![0]);
    await vi.advanceTimersByTimeAsync(10_000);
    expect(services.save).toHaveBeenCalledTimes(3);
  });

  it("a failing load is retried after 2 s and 4 s, then the machine gives up and keeps the local copy", async () => {
    localMap({ lastSync: T0, lastInteraction: T0 });
    services.fetchMap.mockResolvedValue({ mapId: "m", stacks: "not a list" });
    const actor = start();
    actor.send({ type: "PREPARECOMPARISON", trigger: "load" });
    await waitFor(actor, (s) => s.matches("error"));
    expect(actor.getSnapshot().context.retryCount).toBe(1);
    await vi.advanceTimersByTimeAsync(1999);
    expect(services.fetchMap).toHaveBeenCalledTimes(1);
    await vi.advanceTimersByTimeAsync(1);
    expect(services.fetchMap).toHaveBeenCalledTimes(2);
    await vi.advanceTimersByTimeAsync(3999);
    expect(services.fetchMap).toHaveBeenCalledTimes(2);
    await vi.advanceTimersByTimeAsync(1);
    await waitFor(actor, (s) => s.matches("idle"));
    expect(services.fetchMap).toHaveBeenCalledTimes(3);
    expect(actor.getSnapshot().context.retryCount).toBe(0);
    expect(page.currentMapContentStore.m!.value.stacks.map((s) => s.stackId)).toEqual(["s1"]);
    // Gave up with a local copy: shown, with a notice.
    expect(actor.getSnapshot().context.isReadyToRender).toBe(true);
    expect(notify).toHaveBeenCalledWith("Could not synchronise this map");
  });

  it("a load that failed once leaves retryCount 1, so the next failing load gets one retry after 4 s", async () => {
    localMap({ lastSync: T0, lastInteraction: T0 });
    services.fetchMap.mockRejectedValueOnce(new Error("down"));
    const actor = start();
    actor.send({ type: "PREPARECOMPARISON", trigger: "load" });
    await vi.advanceTimersByTimeAsync(2000);
    await waitFor(actor, (s) => s.matches("idle"));
    expect(actor.getSnapshot().context.retryCount).toBe(1);

    localMap({ lastSync: T0, lastInteraction: T0 });
    services.fetchMap.mockRejectedValue(new Error("down"));
    services.fetchMap.mockClear();
    actor.send({ type: "PREPARECOMPARISON", trigger: "interval" });
    await waitFor(actor, (s) => s.matches("error"));
    await vi.advanceTimersByTimeAsync(3999);
    expect(services.fetchMap).toHaveBeenCalledTimes(1);
    await vi.advanceTimersByTimeAsync(1);
    await waitFor(actor, (s) => s.matches("idle"));
    expect(services.fetchMap).toHaveBeenCalledTimes(2);
    expect(actor.getSnapshot().context.retryCount).toBe(0);
  });

  it.each([
    ["a failed read", () => services.fetchStamps.mockRejectedValue(new Error("404"))],
    ["an answer without stamps", () => services.fetchStamps.mockResolvedValue({})],
  ])("%s of the stamps is retried with a fresh read, then gives up showing the local copy", async (_, fail) => {
    localMap();
    fail();
    const actor = start();
    actor.send({ type: "PREPARECOMPARISON", trigger: "load" });
    await vi.advanceTimersByTimeAsync(6000);
    await waitFor(actor, (s) => s.matches("idle"));
    expect(services.fetchStamps).toHaveBeenCalledTimes(3);
    expect(actor.getSnapshot().context.isReadyToRender).toBe(true);
    expect(notify).toHaveBeenCalledWith("Could not synchronise this map");
  });

  it("unsent edits go out before a load, and a failed send loads nothing", async () => {
    localMap();
    services.fetchStamps.mockResolvedValue({ lastSync: T2, lastInteraction: T2 });
    const actor = start();
    await editStack(90);
    const order: string[] = [];
    services.save.mockImplementation(async () => order.push("save"));
    services.fetchMap.mockImplementation(async () => (order.push("load"), serviceMap()));
    await pass(actor);
    expect(order).toEqual(["save", "load"]);

    await editStack(95);
    services.fetchStamps.mockResolvedValue({ lastSync: new Date(Date.now() + 60_000).toISOString(), lastInteraction: T2 });
    services.save.mockRejectedValue(new Error("down"));
    actor.send({ type: "PREPARECOMPARISON", trigger: "interval" });
    await vi.advanceTimersByTimeAsync(3000);
    await waitFor(actor, (s) => s.matches("idle"));
    // One more read of the service's map checks whether the unanswered save was applied; it
    // replaces nothing.
    expect(order).toEqual(["save", "load", "load"]);
    expect(page.currentMapContentStore.m!.value.stacks[0]!.position.x).toBe(95);
    expect(Object.keys(page.getPendingChanges("m").stacks)).toEqual(["s_service"]);
  });

  it("both sides changed (clock skew): the whole map goes out, changes and stamps stay", async () => {
    localMap();
    await editStack(30);
    services.fetchStamps.mockResolvedValue({ lastSync: T0, lastInteraction: T2 });
    const actor = start();
    const before = { ...page.getCmss("m")! };
    await pass(actor);
    expect(services.save).toHaveBeenCalledTimes(1);
    const body = services.save.mock.calls[0]![0] as Record<string, unknown>;
    expect(body).toHaveProperty("needToSync");
    expect((body.stacks as StackData[]).map((s) => s.stackId)).toEqual(["s1"]);
    expect(body.lastInteraction).toBe(new Date().toISOString());
    expect(page.getCmss("m")!.lastSync).toEqual(before.lastSync);
    expect(Object.keys(page.getPendingChanges("m").stacks)).toEqual(["s1"]);
    expect(actor.getSnapshot().context.isReadyToRender).toBe(true);
  });

  it("a merge of a map never synchronised reads the service map first and replaces nothing", async () => {
    // No local lastSync: the comparison is reached only when the service has none either.
    localMap({ lastInteraction: T2 });
    services.fetchStamps.mockResolvedValue({ lastSync: null, lastInteraction: T2 });
    const actor = start();
    await pass(actor);
    expect(services.fetchMap).toHaveBeenCalledTimes(1);
    expect(services.save).toHaveBeenCalledTimes(1);
    expect(page.currentMapContentStore.m!.value.stacks.map((s) => s.stackId)).toEqual(["s1"]);
  });

  it("a step that throws for an unknown map ends the pass; the machine stays usable", async () => {
    const actor = start();
    services.isOnline.mockReturnValue(true);
    actor.send({ type: "SAVEMAP" });
    await waitFor(actor, (s) => s.matches("idle"));
    expect(actor.getSnapshot().context.isReadyToRender).toBe(false);
    localMap();
    await pass(actor);
    expect(actor.getSnapshot().context.isReadyToRender).toBe(true);
  });
});
