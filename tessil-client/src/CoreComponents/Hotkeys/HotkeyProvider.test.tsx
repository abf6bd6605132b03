// @vitest-environment happy-dom
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { act, cleanup, render } from "@testing-library/react";
import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { MemoryRouter } from "react-router";
import { removeStorage, setStorage } from "quillo-common-components";
import { dashboardStore } from "../../stores/dashboardStore";
import { hotKeyStateStore, resetHotKeys } from "../../stores/hotKeyStateStore";
import { hotKeysStore } from "../../stores/hotKeysStore";
import { shortcutConfigStore } from "../../stores/shortcutConfigStore";
import { HotkeyProvider } from "./HotkeyProvider";

const styleAction = vi.hoisted(() => vi.fn());
vi.mock("../CMS/styleActions", () => ({ handleStyleAction: styleAction }));
vi.mock("../../hooks/api/useGetMyGlobalStyles", () => ({
  useGetMyGlobalStyles: () => ({
    data: { userGlobalStyles: { styleShortcuts: [{ name: "Red", shortcut: "mod+alt+KeyR", alternativeShortcut: null, styleObject: '{"fillColor":"red"}', isActive: true }] } },
  }),
}));

const FLAGS = ["searchModal", "quickAccessModal", "textSearchModal", "showShortCutModal", "newMapModal"] as const;
const flags = () => FLAGS.filter((flag) => dashboardStore[flag]);

function mount(path = "/") {
  return render(
    <QueryClientProvider client={new QueryClient()}>
      <MemoryRouter initialEntries={[path]}>
        <HotkeyProvider>
          <button id="button">b</button>
          <input id="input" />
          <textarea id="area" />
          <div id="editable" contentEditable />
        </HotkeyProvider>
      </MemoryRouter>
    </QueryClientProvider>,
  );
}

function press(code: string, mods: KeyboardEventInit = {}, on = "button") {
  const event = new KeyboardEvent("keydown", { code, key: code.replace("Key", "").toLowerCase(), bubbles: true, cancelable: true, ...mods });
  act(() => void document.getElementById(on)!.dispatchEvent(event));
  return event;
}
const ctrlShift = { ctrlKey: true, shiftKey: true };

beforeEach(() => {
  setStorage("account", { id: "a" });
  for (const flag of FLAGS) dashboardStore[flag] = false;
  resetHotKeys();
});
afterEach(() => {
  cleanup();
  removeStorage("account");
  styleAction.mockClear();
});

describe("HotkeyProvider", () => {
  it("hosts the page in the full-size container the find bar searches", () => {
    const { container } = mount();
    expect(container.firstElementChild?.id).toBe("tessil");
  });

  it.each([
    ["KeyO", "searchModal"],
    ["KeyB", "quickAccessModal"],
    ["KeyF", "textSearchModal"],
    ["KeyG", "showShortCutModal"],
    ["KeyN", "newMapModal"],
    ["KeyK", "newMapModal"],
  ])("mod+shift+%s toggles %s, its default suppressed", (code, flag) => {
    mount();
    expect(press(code, ctrlShift).defaultPrevented).toBe(true);
    expect(flags()).toEqual([flag]);
  });

  it("stays silent in inputs and text areas, not in editable text", () => {
    mount();
    press("KeyO", ctrlShift, "input");
    press("KeyO", ctrlShift, "area");
    expect(flags()).toEqual([]);
    press("KeyO", ctrlShift, "editable");
    expect(flags()).toEqual(["searchModal"]);
  });

  it("registers nothing while signed out", () => {
    removeStorage("account");
    mount();
    press("KeyO", ctrlShift);
    expect(flags()).toEqual([]);
  });

  it("binds a changed key at once and lets the old one go", async () => {
    mount();
    await act(async () => void (shortcutConfigStore.general["Show Quick Access Modal"]!.shortcut = "mod+shift+KeyY"));
    press("KeyB", ctrlShift);
    expect(flags()).toEqual([]);
    press("KeyY", ctrlShift);
    expect(flags()).toEqual(["quickAccessModal"]);
    await act(async () => void (shortcutConfigStore.general["Show Quick Access Modal"]!.shortcut = "mod+shift+KeyB"));
  });

  it("binds the style shortcuts only while a map is open", () => {
    const page = mount("/map/m1");
    press("KeyR", { ctrlKey: true, altKey: true });
    expect(styleAction).toHaveBeenCalledTimes(1);
    expect(Object.keys(hotKeysStore.themeHotkeys)).toEqual(["mod+alt+KeyR"]);
    page.unmount();
    mount("/");
    press("KeyR", { ctrlKey: true, altKey: true });
    expect(styleAction).toHaveBeenCalledTimes(1);
    expect(hotKeysStore.themeHotkeys).toEqual({});
  });
});

describe("modifier tracking", () => {
  const key = async (type: "keydown" | "keyup", key: string, mods: KeyboardEventInit = {}, stop = false) => {
    const target = document.getElementById("button")!;
    const stopper = (event: Event) => event.stopPropagation();
    if (stop) target.addEventListener(type, stopper);
    await act(async () => void target.dispatchEvent(new KeyboardEvent(type, { key, bubbles: true, ...mods })));
    target.removeEventListener(type, stopper);
  };
  const move = (mods: PointerEventInit) => act(async () => void document.dispatchEvent(new PointerEvent("pointermove", mods)));

  it("feeds the modifier rules from bubbling keys, and pointer moves only while a modifier is held", async () => {
    mount();
    await key("keydown", "Alt", { altKey: true }, true);
    expect(hotKeyStateStore.current.isAltActive).toBe(false);
    await key("keydown", "Control", { ctrlKey: true });
    expect(hotKeyStateStore.current.isModActive).toBe(true);
    await key("keydown", "c", { ctrlKey: true });
    expect(hotKeyStateStore.current.isModActive).toBe(false);
    await move({ ctrlKey: true });
    expect(hotKeyStateStore.current.isModActive).toBe(false);
    await key("keydown", "Shift", { shiftKey: true });
    await move({ shiftKey: true, ctrlKey: true });
    expect(hotKeyStateStore.current).toMatchObject({ isShiftActive: true, isModActive: true });
    await move({});
    expect(hotKeyStateStore.current).toMatchObject({ isShiftActive: false, isModActive: false });
  });
});
