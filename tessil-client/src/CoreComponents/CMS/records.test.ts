// @vitest-environment happy-dom
import { beforeEach, expect, it } from "vitest";
import { snapshot } from "valtio/vanilla";
import { settle, startPage } from "../../test/freshStores";
import { note, stack } from "../../test/mapFixture";

// History records share the entities' immutable values with the store; each must keep
// showing the entity as it was when it was taken, whatever changes it afterwards.
async function load() {
  const stores = await startPage();
  const selection = await import("../../stores/selectionStore");
  const { actionManager } = await import("./actionManager");
  const { recordOf } = await import("./actions");
  const { getStackData } = await import("./lookups");
  const { Drop } = await import("./drop");
  stores.updateCmcsAndCmssWithLoadedMapData("m", {
    mapId: "m",
    name: "m",
    stacks: [stack("s1", [note("n1a"), note("n1b")], 100, 100), stack("s2", [note("n2a")], 500, 100)],
  });
  stores.generalStore.mapID = "m";
  await settle();
  return { ...stores, ...selection, actionManager, recordOf, getStackData, Drop };
}

let page: Awaited<ReturnType<typeof load>>;
beforeEach(async () => {
  document.body.innerHTML = "";
  page = await load();
});

const live = (id: string) => page.ensureMapContent("m")!.value.stacks.find((s) => s.stackId === id)!;

it("a record keeps the entity as it was, through stamps, edits and moves", () => {
  const s1 = live("s1");
  const changes: Array<() => void> = [
    () => void page.getStackData("s1"),
    () => void page.updateItem(s1, "n1a", (item) => ({ ...item, style: { ...item.style, fontSize: 30 } })),
    () => page.setField(s1, "position", { ...s1.position, x: s1.position.x + 7 }),
    () => page.setField(s1, "items", [...s1.items, live("s2").items[0]!]),
    () => void page.updateItem(s1, "n1b", (item) => ({ ...item, connections: ["c9"] })),
  ];
  const records = changes.map((change) => {
    const { stack: found } = page.getStackData("s1");
    const record = page.recordOf(found!);
    const seen = JSON.stringify(record);
    expect(record).toEqual(snapshot(found!));
    change();
    return { record, seen };
  });
  for (const { record, seen } of records) expect(JSON.stringify(record)).toBe(seen);
});

it("each drop's records show the stacks before and after the move, drop after drop", () => {
  for (const item of ["n1a", "n1b"]) {
    page.selectedContentsStore.select({ contentID: item, type: "Note", parentType: "STACK", parentID: "s1" }, false);
  }
  for (const dx of [20, -20, 40]) {
    const from = { ...live("s1").position };
    page.Drop({ posDiff: { x: dx, y: 10 }, zoomlevel: 2 }, { dropZone: "canvas" });
    const steps = page.actionManager.getManager().getHistory()!.steps;
    const [record] = steps[steps.length - 1]!.Actions;
    const now = snapshot(live("s1"));
    expect(record!.after).toEqual(now);
    expect(record!.before).toEqual({ ...now, position: from });
  }
});
