// @vitest-environment happy-dom
import { beforeEach, expect, it } from "vitest";
import { snapshot } from "valtio/vanilla";
import { settle, startPage } from "../../test/freshStores";
import { note, stack } from "../../test/mapFixture";

// Records of stamped stacks are built from kept copies rather than store snapshots; they
// must show exactly what a store snapshot shows at the same moment.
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

it("a record taken after a lookup equals the store snapshot, through stamps, edits and moves", () => {
  const s1 = live("s1");
  const changes: Array<() => void> = [
    () => {},
    () => void (s1.items[0]!.style = { ...s1.items[0]!.style, fontSize: 30 }),
    () => void (s1.position.x += 7),
    () => void s1.items.push(live("s2").items[0]!),
    () => void (s1.items[1]!.connections = ["c9"]),
  ];
  for (const change of changes) {
    change();
    const { stack: found } = page.getStackData("s1");
    expect(page.recordOf(found!)).toEqual(snapshot(found!));
    expect(page.recordOf(found!).items[0]!.lastInteraction).toBe(found!.items[0]!.lastInteraction);
    // A change after the lookup is never hidden by the kept copy.
    found!.items[0]!.connections = [`edited ${changes.indexOf(change)}`];
    expect(page.recordOf(found!)).toEqual(snapshot(found!));
  }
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
