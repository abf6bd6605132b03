import { describe, expect, it } from "vitest";
import {
  addMapBeingCreated,
  addMapBeingLoaded,
  contextMenuStore,
  generalStore,
  removeMapBeingLoaded,
  setContextMenuForItem,
  setItemInContext,
} from "./generalStore";
import { themeStore } from "./themeStore";
import { getOSType } from "./mapStore";

describe("generalStore", () => {
  it("starts with no open map and Windows defaults", () => {
    expect(generalStore).toMatchObject({
      mapID: null,
      isMapFocused: false,
      mousePosition: { mouse: { x: 0, y: 0 } },
      OS: { name: "Windows", modKey: "Control" },
      mapsBeingCreated: [],
      mapsBeingLoaded: [],
      frequentlUsedIcons: [],
      customDesktopSearch: { isActive: false },
    });
    expect(generalStore.flags).toBeUndefined();
  });

  it("replaces the map lists on every change and ignores a present id", () => {
    addMapBeingLoaded("m1");
    const first = generalStore.mapsBeingLoaded;
    addMapBeingLoaded("m2");
    expect(generalStore.mapsBeingLoaded).not.toBe(first);
    expect(generalStore.mapsBeingLoaded).toEqual(["m1", "m2"]);
    const before = generalStore.mapsBeingLoaded;
    addMapBeingLoaded("m1");
    expect(generalStore.mapsBeingLoaded).toBe(before);
    removeMapBeingLoaded("m1");
    expect(generalStore.mapsBeingLoaded).toEqual(["m2"]);
    addMapBeingCreated("new");
    expect(generalStore.mapsBeingCreated).toEqual(["new"]);
  });
});

describe("contextMenuStore", () => {
  it("opens a menu by copying fields and closes it keeping the item in context", () => {
    const item = { type: "item" as const, items: [] };
    setItemInContext(item);
    setContextMenuForItem({ position: { x: 5, y: 6 }, context: "customComponent", mode: "updatingEmojiAndIcon" });
    expect(contextMenuStore).toMatchObject({ position: { x: 5, y: 6 }, context: "customComponent" });
    setContextMenuForItem();
    expect(contextMenuStore.position).toEqual({ x: 0, y: 0 });
    expect(contextMenuStore.context).toBeUndefined();
    expect(contextMenuStore.mode).toBeUndefined();
    expect(contextMenuStore.itemPassedFromContext).toEqual(item);
  });
});

describe("themeStore", () => {
  it("starts with the built-in theme", () => {
    expect(themeStore).toMatchObject({
      canvasBackgroundColor: "#1E1D1D",
      defaultColor: "#ffffff",
      defaultItemWidth: 250,
      fontSize: "16",
      defaultLinkColor: "#7091E6",
      defaultConnectionColor: "#FCE9D7",
      defaultAreaStyleObject: { border: { thickness: "_2", color: "#ffffff" } },
    });
    expect(themeStore.styleObjects.map((s) => s.assignedHotkey)).toEqual(
      ["1", "2", "3", "4", "5", "6", "7", "8", "9", "0"].map((d) => [`mod+alt+Digit${d}`]),
    );
    expect(themeStore.styleObjects[0]).toEqual({
      assignedHotkey: ["mod+alt+Digit1"],
      border: { thickness: "_3", color: "#3050d6" },
      fontSize: 18,
      textAlignment: "center",
      indentation: "_0",
      customWidth: 204,
      overrideOptions: { affectAlignment: false, affectBorder: true, affectSize: false },
    });
    expect(themeStore.colorPalette).toHaveLength(20);
    expect(themeStore.colorPalette.slice(0, 12)).not.toContain("empty");
    expect(themeStore.colorPalette.slice(12)).toEqual(Array(8).fill("empty"));
  });
});

describe("getOSType", () => {
  it.each([
    ["Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 Edg/120.0", "Windows"],
    ["Mozilla/5.0 (Macintosh; Intel Mac OS X 14_0) AppleWebKit/605.1.15", "MacOS"],
    ["Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/537.36 Chrome/120.0 Safari/537.36", "UNIX"],
    ["Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/605.1.15 (KHTML, like Gecko) WebKitGTK", "UNIX"],
    ["Mozilla/5.0 (Linux; Android 14)", "Linux"],
    ["", "Windows"],
    [undefined, "Windows"],
  ])("%j → %s", (agent, os) => {
    expect(getOSType(agent)).toBe(os);
  });
});
