// @vitest-environment happy-dom
import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { createElement } from "react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { settle, startPage } from "../../test/freshStores";
import { note, stack } from "../../test/mapFixture";

const arrange = vi.hoisted(() => ({ alignNoteItems: vi.fn(), distributeEquidistantly: vi.fn() }));
vi.mock("../../utils/hooks/useAlignItems", () => ({ useAlignNoteItems: () => arrange }));

async function load() {
  const stores = await startPage();
  const { MultiOptionButton } = await import("./MultiOptionButton");
  const { MenuOption } = await import("../../PlasmicComponents/MenuOption");
  const bold = {
    ...note("item_a"),
    content: { slateContent: [{ type: "Paragraph", children: [{ text: "a" }] }], textContent: "a" },
    style: { formattingOfTheEntireNote: { isBold: true } },
  } as ReturnType<typeof note>;
  stores.updateCmcsAndCmssWithLoadedMapData("m", { mapId: "m", name: "m", stacks: [stack("s1", [bold])], areas: [], connections: [], previews: [] });
  stores.generalStore.mapID = "m";
  stores.setSelected({ contentID: "item_a", type: "Note", parentType: "STACK", parentID: "s1" });
  await settle();
  return { ...stores, MultiOptionButton, MenuOption, bold };
}
let page: Awaited<ReturnType<typeof load>>;
const outerClick = vi.fn();

beforeEach(async () => {
  page = await load();
  arrange.alignNoteItems.mockClear();
  arrange.distributeEquidistantly.mockClear();
  outerClick.mockClear();
});
afterEach(() => cleanup());

const options = () => screen.getAllByRole("multi-option-button");
const flags = () => page.ensureMapContent("m")!.value.stacks[0]!.items[0]!.style?.formattingOfTheEntireNote;

describe("the multi-option button", () => {
  it("opens its own kind on a click that goes no further, focuses the first option, and the arrows wrap", async () => {
    render(createElement(page.MultiOptionButton, { type: "formattingOfEntireNote", item: page.bold, onClick: outerClick }));
    fireEvent.click(screen.getByText("Formatting of the entire note"));
    expect(outerClick).not.toHaveBeenCalled();
    expect(options().map((o) => [o.getAttribute("aria-label"), o.getAttribute("aria-pressed")])).toEqual([
      ["Bold", "true"],
      ["Italic", "false"],
      ["Underline", "false"],
      ["Strike-through", "false"],
    ]);
    expect(document.activeElement).toBe(options()[0]);
    fireEvent.keyDown(options()[0]!, { key: "ArrowLeft" });
    expect(document.activeElement).toBe(options()[3]);
    fireEvent.keyDown(options()[3]!, { key: "ArrowRight" });
    expect(document.activeElement).toBe(options()[0]);
  });

  it("a formatting option flips its own flag, formats the selection and keeps the focus; Enter activates", async () => {
    render(createElement(page.MultiOptionButton, { type: "formattingOfEntireNote", openType: "formattingOfEntireNote", item: page.bold, onClick: outerClick }));
    fireEvent.click(options()[0]!);
    expect(options()[0]!.getAttribute("aria-pressed")).toBe("false");
    expect(flags()?.isBold).toBe(false);
    fireEvent.keyDown(options()[0]!, { key: "ArrowRight" });
    await act(async () => void fireEvent.keyDown(document.activeElement!, { key: "Enter" }));
    expect(options()[1]!.getAttribute("aria-pressed")).toBe("true");
    expect(flags()?.isItalic).toBe(true);
    expect(document.activeElement).toBe(options()[1]);
    expect(outerClick).not.toHaveBeenCalled();
  });

  it("a menu row's alignment look: four tiles above the distribution button, each calling its operation", async () => {
    render(createElement(page.MenuOption, { isAlignmentOptions: true, title: "Align", onClick: outerClick }));
    for (const [label, direction] of [
      ["Left Align", "left"],
      ["Right Align", "right"],
      ["Top Align", "top"],
      ["Bottom Align", "bottom"],
    ]) {
      fireEvent.click(screen.getByLabelText(label!));
      expect(arrange.alignNoteItems).toHaveBeenLastCalledWith(direction);
    }
    fireEvent.click(screen.getByText("Distribute equidistantly"));
    expect(options().map((o) => o.textContent)).toEqual(["horizontally", "vertically"]);
    fireEvent.click(options()[0]!);
    fireEvent.click(options()[1]!);
    expect(arrange.distributeEquidistantly.mock.calls).toEqual([["horizontal"], ["vertical"]]);
    expect(outerClick).not.toHaveBeenCalled();
  });
});
