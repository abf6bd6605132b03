import { afterAll, beforeAll, describe, expect, inject, it } from "vitest";
import { openBrowser, type Browser } from "./harness/browser";
import { openModulePage, withPageModule } from "./harness/modules";

type Modules = typeof import("./fixtures/dropModules");

/** A content layer drawn at zoom 2, translated by (40, 30), holding one stack of three notes. */
const FIXTURE = `
  <div id="infiniteCanvas" style="position:absolute; left:0; top:0; transform-origin:0 0; transform:matrix(2, 0, 0, 2, 40, 30)">
    <div id="stack_1" class="MAPNODE stack" style="position:absolute; left:100px; top:50px; width:120px">
      <div id="item_a" class="selectable-target" style="height:20px">a</div>
      <div id="item_b" class="selectable-target" style="height:20px; margin-left:7px">b</div>
      <div id="item_c" class="selectable-target" style="height:20px">c</div>
    </div>
  </div>`;

const MODULES = "/e2e/fixtures/dropModules.ts";

describe("a partial-stack drop in Chromium", () => {
  let browser: Browser;
  beforeAll(async () => {
    browser = await openBrowser();
    await openModulePage(browser.page, `${inject("devUrl")}/splash.html`, MODULES);
    await browser.page.evaluate((html) => (document.body.innerHTML = html), FIXTURE);
  });
  afterAll(async () => browser?.close());

  it("puts the new stack at the world point of the drawn note moved by the offset", async () => {
    const result = await withPageModule(browser.page, MODULES, async ({ mapStore, Drop, generalStore, mapFixture }: Modules) => {
      await mapStore.mapStoresReady;
      const note = (itemId: string) => ({ ...mapFixture.note(itemId), style: {}, lastInteraction: new Date() });
      mapStore.updateCmcsAndCmssWithLoadedMapData("drop", {
        mapId: "drop",
        name: "Drop",
        canvas: { CanvasTransform: "matrix(2, 0, 0, 2, 40, 30)" },
        stacks: [{ ...mapFixture.stack("stack_1", ["item_a", "item_b", "item_c"].map(note), 100, 50), lastInteraction: new Date() }],
      });
      generalStore.mapID = "drop";
      for (const id of ["item_b", "item_c"]) mapStore.addItemToSelected({ contentID: id, type: "Note", parentType: "STACK", parentID: "stack_1" });
      const drawn = document.getElementById("item_b")!.getBoundingClientRect();
      Drop({ posDiff: { x: 60, y: -20 }, zoomlevel: 2 }, { dropZone: "canvas" });
      const stacks = mapStore.getMapContent("drop")!.stacks;
      return {
        drawn: { left: drawn.left, top: drawn.top },
        source: stacks[0]!.items.map((i) => i.itemId),
        created: stacks[1] && { position: stacks[1].position, items: stacks[1].items.map((i) => i.itemId) },
      };
    });
    // item_b is drawn at world (107, 70): window (2·107 + 40, 2·70 + 30)
    expect(result.drawn).toEqual({ left: 254, top: 170 });
    expect(result.source).toEqual(["item_a"]);
    // ((254 + 60 − 40) / 2, (170 − 20 − 30) / 2)
    expect(result.created).toEqual({ position: { x: 137, y: 60 }, items: ["item_b", "item_c"] });
  });
});
