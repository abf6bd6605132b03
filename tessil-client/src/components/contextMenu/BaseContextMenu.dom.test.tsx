// @vitest-environment happy-dom
import { cleanup, fireEvent, render } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import type { ContextMenuContext } from "../../stores/types";
import { BaseContextMenu } from "./BaseContextMenu";

afterEach(cleanup);

const shell = (context: ContextMenuContext, extra: Record<string, unknown> = {}) =>
  render(<BaseContextMenu context={context} rawPosition={{ x: 40, y: 60 }} closeFn={vi.fn()} {...extra} />);
const rowTexts = () => [...document.querySelectorAll("#context-menu button")].map((row) => row.textContent);

describe("the context menu design through its shell", () => {
  it.each([
    ["nothingSelected", {}, ["Add Area", "Add Template", "Add Preview", "Add Button", "Add Command Input", "Open menu"]],
    ["selectedItems", {}, ["Read aloud"]],
    ["largeItem", {}, ["Open In New Window", "Share", "add to QuickAccess", "Rename", "Change Icon", "Delete"]],
    ["largeItem", { isInQuickAccess: true }, ["Open In New Window", "Share", "remove from QuickAccess", "Rename", "Change Icon", "Delete"]],
    ["quickAccess", {}, ["add to QuickAccess"]],
    ["mapshotItem", {}, ["Add to Sequence", "Rename", "Delete"]],
    ["mapshotItem", { isInSequence: true }, ["Remove from Sequence", "Rename", "Delete"]],
    ["sequenceItem", {}, ["Rename", "Delete"]],
    ["openMenu", {}, []],
  ] as const)("%s %o shows its rows in order", (context, variants, rows) => {
    shell(context, variants);
    expect(rowTexts()).toEqual(rows);
  });

  it("shows only the custom slot for a picker, with no entry list", () => {
    shell("customComponent", { customComponentSlot: <p>picker</p> });
    expect([document.getElementById("context-menu"), document.body.textContent]).toEqual([null, "picker"]);
  });

  it("renders nothing for an override under a name the design lacks", () => {
    shell("nothingSelected", { alignButton: { role: "menuitem", children: "Align" } });
    expect(document.body.textContent).not.toContain("Align");
  });

  it("is a positioned, unfocusable root whose clicks stop inside it", () => {
    const outer = vi.fn();
    document.addEventListener("click", outer);
    shell("selectedItems", { id: "menu-root" });
    const root = document.getElementById("menu-root")!;
    expect([root.style.position, root.style.zIndex, root.tabIndex, root.style.left, root.style.top]).toEqual(["absolute", "1000", -1, "40px", "60px"]);
    const click = new MouseEvent("click", { bubbles: true, cancelable: true });
    root.querySelector("button")!.dispatchEvent(click);
    expect([click.defaultPrevented, outer.mock.calls.length]).toEqual([true, 0]);
    document.removeEventListener("click", outer);
  });

  it("closes on a press outside its container, running the outside handler first", () => {
    const order: string[] = [];
    shell("selectedItems", { closeFn: () => order.push("close"), handleOutsideContextClick: () => order.push("outside") });
    fireEvent.mouseDown(document.querySelector("#context-menu button")!);
    expect(order).toEqual([]);
    fireEvent.touchStart(document.body);
    expect(order).toEqual(["outside", "close"]);
  });
});
