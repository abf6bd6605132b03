import { afterAll, beforeAll, describe, expect, inject, it } from "vitest";
import { openBrowser, type Browser } from "./harness/browser";
import { openModulePage, withPageModule } from "./harness/modules";

type Modules = typeof import("./fixtures/selectionModules");

/** Absolutely placed fixture elements with the ids and classes the map views carry. */
const FIXTURE = `
  <div id="infiniteCanvas" style="position:absolute; left:0; top:0; transform-origin:0 0; transform:matrix(2, 0, 0, 2, 0, 0)">
    <div class="MAPNODE stack" style="position:absolute; left:150px; top:50px; width:130px; height:100px">
      <div id="item_a" class="selectable-target" style="position:absolute; left:0; top:0; width:125px; height:20px">
        <div id="selectionShadow" style="box-shadow:0 0 4px red">a</div>
      </div>
      <div id="item_b" class="selectable-target" style="position:absolute; left:0; top:25px; width:125px; height:20px">b</div>
    </div>
  </div>
  <div id="area_1" class="MAPNODE selectable-target" style="position:absolute; left:50px; top:400px; width:200px; height:100px">
    <div id="glow-effect" style="background-color:red"></div>
  </div>`;

const MODULES = "/e2e/fixtures/selectionModules.ts";

describe("captures, bounding box and anchor in Chromium", () => {
  let browser: Browser;
  beforeAll(async () => {
    browser = await openBrowser();
    await openModulePage(browser.page, `${inject("devUrl")}/splash.html`, MODULES);
    await browser.page.evaluate((html) => (document.body.innerHTML = html), FIXTURE);
  });
  afterAll(async () => browser?.close());

  it("measures what was captured", async () => {
    const seen = await withPageModule(browser.page, MODULES, async ({ mapStore, refs, anchor, generalStore, mapFixture }: Modules) => {
      await mapStore.mapStoresReady;
      generalStore.mapID = "fixture";
      mapStore.setCurrentMapStateStoreWithMapData("fixture", {
        mapId: "fixture",
        name: "Fixture",
        canvas: { CanvasTransform: "matrix(2, 0, 0, 2, 0, 0)" },
      });
      const item = (id: string) => ({ ...mapFixture.note(id), style: {} });
      for (const id of ["item_a", "item_b"]) {
        mapStore.addItemToSelected({ contentID: id, type: "Note", parentType: "STACK", parentID: "stack_1" });
        refs.updateRefStore(document.getElementById(id), item(id) as never, { parentName: "STACK", parentId: "stack_1", type: "Note" });
      }
      const notesOnly = refs.selectedContentRef.getSelectedItemBoundingBox();
      const noteAnchor = anchor.computeAnchor("fixture");
      mapStore.addItemToSelected({ contentID: "area_1", type: "Area", parentType: "AREA", parentID: "area_1" });
      refs.updateRefStore(document.getElementById("area_1"), mapFixture.area("area_1") as never, {
        parentName: "AREA",
        parentId: "area_1",
        type: "Area",
      });
      const withArea = refs.selectedContentRef.getSelectedItemBoundingBox();
      const areaAnchor = anchor.computeAnchor("fixture");
      const a = refs.selectedContentRef.getNodeWithID("Note", "item_a")!;
      const area = refs.selectedContentRef.getNodeWithID("Area", "area_1")!;
      const clean = {
        shadow: (a.cloneRef.querySelector("#selectionShadow") as HTMLElement).style.boxShadow,
        glow: (area.cloneRef.querySelector("#glow-effect") as HTMLElement).style.backgroundColor,
        liveShadow: (document.querySelector("#selectionShadow") as HTMLElement).style.boxShadow,
      };
      mapStore.resetSelected();
      return {
        notesOnly,
        withArea,
        noteAnchor,
        areaAnchor,
        dimention: a.dimention,
        clean,
        afterClear: refs.selectedContentRef.getSelectedItemBoundingBox(),
      };
    });

    // the stack is drawn at zoom 2: notes at (300, 100) and (300, 150), 250 × 40 on screen
    expect(seen.notesOnly).toEqual({ x: 300, y: 100, left: 300, top: 100, right: 560, bottom: 190, width: 260, height: 90 });
    expect(seen.withArea).toMatchObject({ left: 50, top: 100, right: 560, bottom: 500 });
    expect(seen.dimention).toMatchObject({ left: 300, top: 100, width: 125, height: 40 });
    expect(seen.clean).toEqual({ shadow: "none", glow: "transparent", liveShadow: "red 0px 0px 4px" });
    // the last note starts 300 px from the left: the pop-up goes on its left, at its middle
    expect(seen.noteAnchor).toEqual({
      anchorPosition: { x: 150, y: 85, midY: 85 },
      lastSelectedID: "item_b",
      renderPosition: "left",
      canrenderAnchor: true,
    });
    // with an area selected the area is anchored; at 50 px it gets its pop-up on the right
    expect(seen.areaAnchor).toEqual({
      anchorPosition: { x: 126, y: 225, midX: 125, midY: 225 },
      lastSelectedID: "area_1",
      renderPosition: "right",
      canrenderAnchor: true,
    });
    expect(seen.afterClear).toBeNull();
  });
});
