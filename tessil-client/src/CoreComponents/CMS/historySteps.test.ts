import { beforeEach, describe, expect, it, vi } from "vitest";
import { startPage } from "../../test/freshStores";
import { note, stack } from "../../test/mapFixture";

async function load() {
  const stores = await startPage();
  const actions = await import("./actions");
  const steps = await import("./historySteps");
  const { actionManager } = await import("./actionManager");
  const { getStackData } = await import("./lookups");
  stores.updateCmcsAndCmssWithLoadedMapData("m", { mapId: "m", name: "m", stacks: [stack("s1", [note("n1")], 100), stack("s2", [note("n2")], 300)] });
  stores.generalStore.mapID = "m";
  return { ...stores, ...actions, ...steps, actionManager, getStackData };
}

let page: Awaited<ReturnType<typeof load>>;
beforeEach(async () => {
  page = await load();
});

const history = () => page.actionManager.getManager().getHistory("m")!;
const live = (id: string) => page.getStackData(id).stack!;
const moveTo = (id: string, x: number) => page.recordChange("STACK", "Drop", live(id), (s) => page.setField(s, "position", { ...s.position, x }));

describe("recordChange", () => {
  it("records the entity as it was before and after the change", () => {
    const x = live("s1").position.x;
    const record = moveTo("s1", 999);
    expect(record).toMatchObject({ contentType: "STACK", type: "Drop", id: "s1" });
    expect((record.before as { position: { x: number } }).position.x).toBe(x);
    expect((record.after as { position: { x: number } }).position.x).toBe(999);
  });
});

describe("recordOf", () => {
  it("copies an entity being made without changing it; a value left open is copied frozen and reported", () => {
    const made = stack("s9", [note("n9")]);
    const error = vi.spyOn(console, "error").mockImplementation(() => {});
    const record = page.recordOf(made);
    expect(Object.isFrozen(made.items) || Object.isFrozen(made.position)).toBe(false);
    expect(record).toEqual(made);
    expect(Object.isFrozen(record) && Object.isFrozen(record.items) && Object.isFrozen(record.position)).toBe(true);
    expect(error).toHaveBeenCalledWith(expect.stringContaining('"items" is not immutable'));
    error.mockClear();
    page.storeEntity(made);
    expect(page.recordOf(made).items).toBe(made.items);
    expect(error).not.toHaveBeenCalled();
    error.mockRestore();
  });
});

describe("inOneStep", () => {
  it("closes the records of one operation into one step, undone at once", () => {
    const x = live("s1").position.x;
    page.inOneStep(() => page.addToStep([moveTo("s1", 10), moveTo("s2", 20)]));
    expect(history().steps).toHaveLength(1);
    expect(history().steps[0]!.Actions.map((a) => a.id)).toEqual(["s1", "s2"]);
    page.actionManager.undo();
    expect(live("s1").position.x).toBe(x);
  });

  it("joins a nested operation to the outer step", () => {
    page.inOneStep(() => {
      page.addToStep([moveTo("s1", 10)]);
      page.inOneStep(() => page.addToStep([moveTo("s2", 20)]));
      expect(history().steps).toHaveLength(0);
    });
    expect(history().steps).toHaveLength(1);
    expect(history().steps[0]!.Actions).toHaveLength(2);
  });

  it("closes the step when the operation throws, so the next operation is a step of its own", () => {
    expect(() =>
      page.inOneStep(() => {
        page.addToStep([moveTo("s1", 10)]);
        throw new Error("broken");
      }),
    ).toThrow("broken");
    page.inOneStep(() => page.addToStep([moveTo("s2", 20)]));
    expect(history().steps.map((step) => step.Actions.map((a) => a.id))).toEqual([["s1"], ["s2"]]);
  });

  it("returns the operation's result and makes no step when nothing was recorded", () => {
    expect(page.inOneStep(() => 42)).toBe(42);
    expect(history().steps).toHaveLength(0);
  });
});
