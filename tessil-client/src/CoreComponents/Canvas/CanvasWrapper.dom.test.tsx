// @vitest-environment happy-dom
import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { toast } from "sonner";
import { MemoryRouter, Route, Routes, useLocation, useNavigate, type NavigateFunction } from "react-router";
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { MapSyncContext, type MapSyncValue } from "../../hooks/api/useMapSyncingStateMachine";
import { dashboardStore } from "../../stores/dashboardStore";
import { contextMenuStore, generalStore } from "../../stores/generalStore";
import { gestureStore } from "../../stores/gestureStore";
import { hotKeyStateStore, resetHotKeys } from "../../stores/hotKeyStateStore";
import { currentMapContentStore, currentMapStateStore, getCmss, mapEmptyStateStore, mapStoresReady, updateCmcsAndCmssWithLoadedMapData } from "../../stores/mapStore";
import { addStyleShortcutMode, anchorMode, createSnippetMode, creatingAreaMode, mapShotMode } from "../../stores/modeStore";
import { QUERYCLIENT } from "../../api/queryClient";
import { QUERYKEYS } from "../../api/queryKeys";
import { useHotkeysArrangement } from "../Hotkeys/useHotkeysArrangement";
import { selectedContentsStore } from "../../stores/selectionStore";
import { note, stack } from "../../test/mapFixture";
import { handleCopy, handlePastev2 } from "../MapTools/clipboardEvents";
import { scrollToMapShotPosition } from "../MapTools/mapShotPosition";
import { triggerMapContextMenu } from "../Menus/triggerMapContextMenu";
import { CanvasWrapper } from "./CanvasWrapper";
import { DragAndDropProvider } from "../../app/DragAndDropProvider";
import { cleanupPinchZoom } from "./pinchZoom";

vi.mock("../MapTools/clipboardEvents", () => ({ handlePastev2: vi.fn(), handleCopy: vi.fn() }));
vi.mock("../MapTools/mapShotPosition", () => ({ scrollToMapShotPosition: vi.fn() }));
vi.mock("../Menus/triggerMapContextMenu", () => ({ triggerMapContextMenu: vi.fn() }));
vi.mock("../Hotkeys/useHotkeysArrangement", () => ({ useHotkeysArrangement: vi.fn() }));
vi.mock("./pinchZoom", async (original) => ({ ...(await original<typeof import("./pinchZoom")>()), cleanupPinchZoom: vi.fn() }));
vi.mock("sonner", () => ({ toast: { info: vi.fn() } }));
const { marker } = await vi.hoisted(async () => {
  const { createElement } = await import("react");
  return { marker: (testId: string) => () => createElement("div", { "data-testid": testId }) };
});
vi.mock("../../views/Dashboard/BackButton", () => ({ BackButton: marker("back-button") }));
vi.mock("../MapTools/ActionBarContainer", () => ({ ActionBarContainer: marker("action-bar") }));
vi.mock("../../components/EmptyMapOverlay/EmptyMapOverlay", () => ({ EmptyMapOverlay: marker("empty-map-overlay") }));
vi.mock("../Inspector/AddStyleShortcut", () => ({ AddStyleShortcut: marker("add-style-shortcut") }));

const MAP = "m";
let location = "";
let navigate: NavigateFunction;
function Address() {
  const { pathname, search } = useLocation();
  location = pathname + search;
  navigate = useNavigate();
  return null;
}
const go = (to: string) => act(() => void navigate(to));

function seed(CanvasTransform?: string, mapId = MAP) {
  updateCmcsAndCmssWithLoadedMapData(mapId, {
    mapId,
    name: "Map",
    ...(CanvasTransform ? { canvas: { CanvasTransform } } : {}),
    stacks: [stack("stack_1", [note("item_1")], 100, 50)],
  });
}

function open(query = "", sync?: MapSyncValue) {
  const page = (
    <MemoryRouter initialEntries={[`/map/${MAP}${query}`]}>
      <Routes>
        <Route path="/map/:mapId" element={<><CanvasWrapper /><Address /></>} />
      </Routes>
    </MemoryRouter>
  );
  const withSync = sync ? <MapSyncContext.Provider value={sync}>{page}</MapSyncContext.Provider> : page;
  const view = render(<QueryClientProvider client={new QueryClient()}>{withSync}</QueryClientProvider>, { wrapper: DragAndDropProvider });
  const canvas = document.getElementById("selecto-selectable")!;
  const layer = document.getElementById("infiniteCanvas")!;
  return { ...view, canvas, layer };
}

const stored = () => getCmss(MAP)?.canvas?.CanvasTransform;

beforeAll(() => mapStoresReady);
beforeEach(() => {
  vi.useFakeTimers({ toFake: ["setTimeout", "clearTimeout", "requestAnimationFrame", "cancelAnimationFrame"] });
  vi.clearAllMocks();
  Object.assign(window, { innerWidth: 1000, innerHeight: 800 });
  seed("matrix(2, 0, 0, 2, 10, 20)");
  selectedContentsStore.unselect(undefined, MAP);
  resetHotKeys();
  anchorMode.reset();
  creatingAreaMode.reset();
  gestureStore.Panning.active = false;
  delete contextMenuStore.context;
  delete contextMenuStore.itemPassedFromContext;
  Object.assign(dashboardStore, { searchModal: false, textSearchModal: false, themeStyleShortcutModal: false, templateAndSnippetModal: false });
  createSnippetMode.reset();
  mapShotMode.reset();
});
afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

describe("the canvas as it mounts", () => {
  it("builds the frame, the click layer, the canvas element and the content layer in order", () => {
    const { canvas, layer } = open();
    const wrapper = document.getElementById("canvas-wrapper")!;
    expect(wrapper.firstElementChild!.id).toBe("selecto-wrapper");
    expect(canvas.parentElement!.id).toBe("selecto-wrapper");
    expect(canvas.classList.contains("map-container")).toBe(true);
    expect(layer.parentElement).toBe(canvas);
    expect(layer.style.transformOrigin).toBe("0 0");
    expect(layer.style.transform).toBe("matrix(2, 0, 0, 2, 10, 20)");
    const stackElement = layer.querySelector("#stack_1")!;
    expect(stackElement.className).toBe("none stack-root s3k");
    expect(stackElement.firstElementChild!.className).toBe("MAPNODE stack stack-container-parent unset pointer-events-auto");
    expect(stackElement.querySelector("#item_1")!.getAttribute("data-parentid")).toBe("stack_1");
  });

  it("records the open map and sends the load trigger to the page's machine, in that order", () => {
    const order: string[] = [];
    generalStore.mapID = null;
    const send = vi.fn((event: unknown) => order.push(`send ${JSON.stringify(event)} after mapID ${generalStore.mapID}`));
    open("", { actorRef: { send }, snapshot: {} } as unknown as MapSyncValue);
    expect(order).toEqual([`send {"type":"PREPARECOMPARISON","trigger":"load"} after mapID ${MAP}`]);
    expect(generalStore.flags).toEqual({ tessil_selectionv2: true });
    expect(generalStore.isMapFocused).toBe(true);
    expect(getCmss(MAP)!.initialPosition).toEqual({ x: 5, y: 10 });
  });

  it("a change of map records it, tells the machine again, and shows the new map's stored viewport", () => {
    seed("matrix(3, 0, 0, 3, 7, 8)", "other");
    const send = vi.fn();
    const { layer } = open("", { actorRef: { send }, snapshot: {} } as unknown as MapSyncValue);
    go("/map/other");
    expect(generalStore.mapID).toBe("other");
    expect(send).toHaveBeenCalledTimes(2);
    expect(document.getElementById("infiniteCanvas")).toBe(layer);
    expect(layer.style.transform).toBe("matrix(3, 0, 0, 3, 7, 8)");
  });

  it("the canvas element wears the mode's cursor and takes no pointer events while a context menu is open", async () => {
    const { canvas } = open();
    await act(async () => mapShotMode.activate());
    expect(canvas.style.cursor).toBe("crosshair");
    expect(canvas.style.pointerEvents).toBe("");
    await act(async () => void (contextMenuStore.context = "nothingSelected" as never));
    expect(canvas.style.pointerEvents).toBe("none");
  });

  it.each([undefined, "matrix(0, 0, 0, 0, 1, 1)"])("a stored transform %j shows as the identity and is kept until a gesture stores one", (transform) => {
    vi.spyOn(console, "warn").mockImplementation(() => {});
    seed(transform);
    const { layer } = open();
    expect(layer.style.transform).toBe("matrix(1, 0, 0, 1, 0, 0)");
    expect(stored()).toBe(transform);
  });

  it("clears a measurement flag left by an earlier page", () => {
    getCmss(MAP)!.isCalculatingDistance = true;
    open();
    expect(getCmss(MAP)!.isCalculatingDistance).toBe(false);
  });

  it("registers the map's shortcuts and shows the back button and the action bar", () => {
    const { queryByTestId } = open();
    expect(useHotkeysArrangement).toHaveBeenCalledWith({ general: false });
    expect(queryByTestId("back-button")).not.toBeNull();
    expect(queryByTestId("action-bar")).not.toBeNull();
  });

  it("the embedded view has the dark background, no back button or action bar, and leaves the map focus alone", () => {
    generalStore.isMapFocused = false;
    const { queryByTestId } = open("?inpreview=1");
    expect(document.getElementById("canvas-wrapper")!.style.background).toBe("#1e1e1e");
    expect(generalStore.isMapFocused).toBe(false);
    expect(queryByTestId("back-button")).toBeNull();
    expect(queryByTestId("action-bar")).toBeNull();
  });

  it.each([
    [true, true, true],
    [true, false, false],
    [false, true, false],
  ])("empty %s, hints wanted %s: the empty-map hints show %s", (empty, wanted, shown) => {
    mapEmptyStateStore[MAP] = empty;
    QUERYCLIENT.setQueryData([QUERYKEYS.USER], { id: "u", showEmptyMapOverlay: wanted });
    const { queryByTestId } = open();
    expect(queryByTestId("empty-map-overlay") !== null).toBe(shown);
    QUERYCLIENT.removeQueries({ queryKey: [QUERYKEYS.USER] });
  });

  it("shows the add-style-shortcut form while its mode is active; closing the panel resets the mode", async () => {
    open();
    await act(async () => addStyleShortcutMode.activate());
    expect(screen.getByTestId("add-style-shortcut")).toBeTruthy();
    await act(async () => void fireEvent.keyDown(document, { key: "Escape" }));
    expect(addStyleShortcutMode.isActive).toBe(false);
    expect(screen.queryByTestId("add-style-shortcut")).toBeNull();
  });
});

describe("deep links", () => {
  it("a 'stack' point is centred at zoom 2, stored, and removed from the address", () => {
    const { layer } = open(`?inpreview=1&stack=${encodeURIComponent('{"x":100,"y":50}')}`);
    expect(layer.style.transform).toBe("matrix(2, 0, 0, 2, 300, 300)");
    expect(stored()).toBe("matrix(2, 0, 0, 2, 300, 300)");
    expect(location).toBe(`/map/${MAP}?inpreview=1`);
  });

  it("a new 'stack' value is applied again while the canvas is shown, with the window size of the first showing", () => {
    const { layer } = open();
    Object.assign(window, { innerWidth: 400, innerHeight: 400 });
    go(`/map/${MAP}?stack=${encodeURIComponent('{"x":10,"y":20}')}`);
    expect(layer.style.transform).toBe("matrix(2, 0, 0, 2, 480, 360)");
    expect(stored()).toBe("matrix(2, 0, 0, 2, 480, 360)");
    expect(location).toBe(`/map/${MAP}`);
  });

  it.each(["not json", '{"x":"1","y":2}', "[".repeat(200)])("an unusable 'stack' value %j is removed and the stored viewport kept", (value) => {
    const warn = vi.spyOn(console, "warn").mockImplementation(() => {});
    const { layer } = open(`?stack=${encodeURIComponent(value)}`);
    expect(layer.style.transform).toBe("matrix(2, 0, 0, 2, 10, 20)");
    expect(stored()).toBe("matrix(2, 0, 0, 2, 10, 20)");
    expect(location).toBe(`/map/${MAP}`);
    expect(warn).toHaveBeenCalledOnce();
  });

  it("'position' with 'zoomLevel' goes to the mapshot viewport, then both leave the address", () => {
    open(`?position=${encodeURIComponent('{"x":5,"y":-7}')}&zoomLevel=1.5&keep=1`);
    expect(scrollToMapShotPosition).toHaveBeenCalledWith({ x: 5, y: -7 }, 1.5, MAP);
    expect(location).toBe(`/map/${MAP}?keep=1`);
  });
});

describe("wheel pan", () => {
  const wheel = (target: Element, init: WheelEventInit) => {
    const event = new WheelEvent("wheel", { bubbles: true, cancelable: true, ...init });
    Object.defineProperty(event, "shiftKey", { value: Boolean(init.shiftKey) });
    act(() => void target.dispatchEvent(event));
  };

  it("moves only the content layer during the gesture and stores once, 140 ms after the last event", () => {
    const { canvas, layer } = open();
    wheel(canvas, { deltaX: 4, deltaY: 6 });
    wheel(canvas, { deltaX: 4, deltaY: 6 });
    expect(layer.style.transform).toBe("matrix(2, 0, 0, 2, 2, 8)");
    act(() => void vi.advanceTimersByTime(139));
    expect(stored()).toBe("matrix(2, 0, 0, 2, 10, 20)");
    act(() => void vi.advanceTimersByTime(1));
    expect(stored()).toBe("matrix(2, 0, 0, 2, 2, 8)");
  });

  it("with Shift moves along the horizontal axis only; a non-finite delta is ignored", () => {
    const { canvas, layer } = open();
    wheel(canvas, { deltaY: 30, shiftKey: true });
    wheel(canvas, { deltaY: Number.NaN });
    expect(layer.style.transform).toBe("matrix(2, 0, 0, 2, -20, 20)");
  });

  it("starts one measurement at a time", () => {
    const { canvas } = open();
    wheel(canvas, { deltaY: 10 });
    expect(getCmss(MAP)!.isCalculatingDistance).toBe(true);
  });
});

describe("space-bar panning", () => {
  const key = (type: "keydown" | "keyup", target: EventTarget = document.body) => {
    const event = new KeyboardEvent(type, { code: "Space", key: " ", bubbles: true, cancelable: true });
    act(() => void target.dispatchEvent(event));
    return event;
  };

  it("turns panning on with the grab cursor and no pointer events on the content layer, and off at keyup", () => {
    const { canvas, layer } = open();
    expect(key("keydown").defaultPrevented).toBe(true);
    expect(gestureStore.Panning.active).toBe(true);
    expect(layer.style.pointerEvents).toBe("none");
    expect(canvas.style.cursor).toBe("grab");
    key("keyup");
    expect(gestureStore.Panning.active).toBe(false);
    expect(layer.style.pointerEvents).toBe("");
    expect(canvas.style.cursor).toBe("auto");
  });

  it.each<[string, () => void]>([
    ["the full-text search is open", () => (dashboardStore.textSearchModal = true)],
    ["the map and folder search is open", () => (dashboardStore.searchModal = true)],
    ["the command input is open", () => anchorMode.activate("command")],
    ["the style-shortcut settings are open", () => (dashboardStore.themeStyleShortcutModal = true)],
    ["a context menu is open", () => (contextMenuStore.context = "nothingSelected" as never)],
    ["a context menu holds an item", () => (contextMenuStore.itemPassedFromContext = {} as never)],
    ["the snippet editor is open", () => createSnippetMode.activate()],
    ["the templates dialog is open", () => (dashboardStore.templateAndSnippetModal = true)],
  ])("keeps the key's default while %s, and still pans", (_, openState) => {
    open();
    openState();
    expect(key("keydown").defaultPrevented).toBe(false);
    expect(gestureStore.Panning.active).toBe(true);
  });

  it("leaves a space that an editor stopped", () => {
    open();
    const editor = document.createElement("div");
    document.body.append(editor);
    editor.addEventListener("keydown", (event) => event.stopPropagation());
    expect(key("keydown", editor).defaultPrevented).toBe(false);
    expect(gestureStore.Panning.active).toBe(false);
  });
});

describe("pointer actions", () => {
  it("a double-click on the background makes a note 12 left of and 18 above the pointer's world point, joined to the last selected note", () => {
    const { canvas } = open();
    selectedContentsStore.select({ contentID: "item_1", type: "Note", parentType: "STACK", parentID: "stack_1" }, true, MAP);
    fireEvent.doubleClick(canvas, { clientX: 210, clientY: 220 });
    const map = currentMapContentStore[MAP]!.value;
    const created = map.stacks.at(-1)!;
    const newNote = created.items[0]!.itemId;
    expect(created.stackId).not.toBe("stack_1");
    expect(created.position).toEqual({ x: 88, y: 82 });
    expect(selectedContentsStore.getAllSelected("Note").querriedContentIDs).toEqual([newNote]);
    expect(map.connections.map(({ type, from, to }) => [type, from.nodeId, to.nodeId])).toEqual([["line", "item_1", newNote]]);
    expect(currentMapStateStore[MAP]!.isEmptyMap).toBe(false);
  });

  it("a double-click on a note creates nothing; with Shift the background gets an area with a headline", () => {
    const { canvas } = open();
    fireEvent.doubleClick(document.getElementById("item_1")!, { clientX: 210, clientY: 220 });
    expect(currentMapContentStore[MAP]!.value.stacks).toHaveLength(1);
    hotKeyStateStore.current.isShiftActive = true;
    fireEvent.doubleClick(canvas, { clientX: 210, clientY: 220 });
    expect(creatingAreaMode.areaAndStack).toBe(true);
    expect(currentMapContentStore[MAP]!.value.areas[0]!.position).toEqual({ x: 72, y: 100 });
  });

  it("a click with the modifier and nothing selected opens the command input; the click stops at the click layer", () => {
    open();
    const outside = vi.fn();
    document.addEventListener("click", outside);
    hotKeyStateStore.current.isModActive = true;
    fireEvent.click(document.getElementById("selecto-selectable")!);
    expect(anchorMode.anchorComponent).toBe("command");
    expect(outside).not.toHaveBeenCalled();
  });

  it.each([
    [false, "nothingSelected"],
    [true, "selectedItems"],
  ])("the context menu with notes selected %s opens with %s", (selected, context) => {
    const { canvas } = open();
    if (selected) selectedContentsStore.select({ contentID: "item_1", type: "Note", parentType: "STACK", parentID: "stack_1" }, true, MAP);
    const event = fireEvent.contextMenu(canvas);
    expect(event).toBe(false);
    expect(triggerMapContextMenu).toHaveBeenCalledWith(expect.anything(), context);
  });
});

describe("unmounting", () => {
  // The "stack" link moves the view 60000 world pixels away from an empty spot within the
  // mount measurement's five seconds: the check is pending from 5 s to 8 s.
  const far = `?stack=${encodeURIComponent('{"x":30000,"y":0}')}`;

  it.each([
    ["stays", 1, false],
    ["unmounts before the check", 0, true],
  ])("lost far into space, a canvas that %s shows %i toasts; unmounting cancels the pending zoom update", async (_, toasts, leave) => {
    const { unmount } = open(far);
    await act(() => vi.advanceTimersByTimeAsync(6000));
    if (leave) {
      unmount();
      expect(cleanupPinchZoom).toHaveBeenCalled();
    }
    await act(() => vi.advanceTimersByTimeAsync(20_000));
    expect(toast.info).toHaveBeenCalledTimes(toasts);
  });
});

describe("clipboard events", () => {
  it("pastes go to the map; copies outside inputs are taken over; copies in inputs are left alone", () => {
    const { unmount } = open();
    const paste = new Event("paste", { bubbles: true, cancelable: true });
    document.body.dispatchEvent(paste);
    expect(handlePastev2).toHaveBeenCalledWith(paste, MAP);
    const copy = new Event("copy", { bubbles: true, cancelable: true });
    document.body.dispatchEvent(copy);
    expect(copy.defaultPrevented).toBe(true);
    expect(handleCopy).toHaveBeenCalledWith(MAP);
    const input = document.createElement("input");
    document.body.append(input);
    input.focus();
    const inInput = new Event("copy", { bubbles: true, cancelable: true });
    input.dispatchEvent(inInput);
    expect(inInput.defaultPrevented).toBe(false);
    expect(handleCopy).toHaveBeenCalledOnce();
    unmount();
    document.body.dispatchEvent(new Event("paste", { bubbles: true }));
    expect(handlePastev2).toHaveBeenCalledOnce();
  });
});
