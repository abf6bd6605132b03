// @vitest-environment happy-dom
import { cleanup, render } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { renderNode, slot, variantClasses } from "./runtime";

afterEach(cleanup);

const sty = { root: "r", shape_round: "round", isDisabled: "disabled", color_blue: "blue" };

describe("variant classes", () => {
  it.each([
    [{ shape: "round" }, ["round"]],
    [{ isDisabled: true }, ["disabled"]],
    [{ isDisabled: "isDisabled" }, ["disabled"]],
    [{ isDisabled: false, shape: undefined }, []],
    // An unknown value has no class: the default look.
    [{ color: "purple" }, []],
    [{ color: "blue", shape: "round" }, ["blue", "round"]],
  ])("%o gives %o", (variants, classes) => {
    expect(variantClasses(sty, variants)).toEqual(classes);
  });
});

describe("named nodes", () => {
  const node = (override: Parameters<typeof renderNode>[2]) =>
    render(<div data-testid="host">{renderNode("span", { className: "own", style: { color: "red" }, title: "own" }, override, "content")}</div>);

  it("merges an object override over the node's own properties", () => {
    const onClick = vi.fn();
    const { getByText } = node({ className: "extra", style: { fontSize: 12 }, title: "theirs", onClick });
    const span = getByText("content");
    expect(span.className).toBe("own extra");
    expect(span.getAttribute("style")).toContain("color: red");
    expect(span.getAttribute("style")).toContain("font-size: 12px");
    expect(span.title).toBe("theirs");
    span.click();
    expect(onClick).toHaveBeenCalledOnce();
  });

  it.each([
    ["an element replaces the node", <em key="x">swapped</em>, "<em>swapped</em>"],
    ["null hides the node", null, ""],
    ["a function renders it from its own properties", (props: { className?: string }) => <b className={props.className}>drawn</b>, '<b class="own">drawn</b>'],
  ])("%s", (_, override, html) => {
    const { getByTestId } = node(override as Parameters<typeof renderNode>[2]);
    expect(getByTestId("host").innerHTML).toBe(html);
  });

  it("fills a slot with its default only when nothing is given", () => {
    expect([slot(undefined, "dflt"), slot(null, "dflt"), slot("given", "dflt")]).toEqual(["dflt", null, "given"]);
  });
});
