// @vitest-environment happy-dom
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { cleanup, fireEvent, render } from "@testing-library/react";
import type { ItemData } from "../../stores/types";

const { toastError } = vi.hoisted(() => ({ toastError: vi.fn() }));
vi.mock("sonner", () => ({ toast: { error: toastError, info: vi.fn() } }));
// Outside the desktop host: the page opens addresses itself.
vi.mock("../../utils/host", () => ({ RUNNING_IN_HOST: false, openUrl: vi.fn() }));

const { Elements, Leaf, SlateView, PLACEHOLDER_IMAGE } = await import("./slateComponent");

const para = (...children: object[]) => ({ type: "Paragraph", children });
const noteWith = (slateContent: unknown, style: object = {}, lastInteraction = new Date(0)) =>
  ({ itemId: "n", type: "Note", role: "Default", style, lastInteraction, content: { slateContent, textContent: null } }) as unknown as ItemData;

afterEach(cleanup);
beforeEach(() => {
  toastError.mockClear();
  vi.spyOn(console, "error").mockImplementation(() => {});
});

const view = (container: HTMLElement) => container.querySelector<HTMLElement>(".slate-view")!;

describe("SlateView", () => {
  it("draws an empty leaf as one zero-width no-break space so an empty paragraph keeps a line", () => {
    const document = [para({ text: "" }), para({ text: "a" })];
    const { container } = render(<SlateView slateContent={document} item={noteWith(document)} hide={false} />);
    expect([...view(container).querySelectorAll("p")].map((p) => p.textContent)).toEqual(["\uFEFF", "a"]);
  });

  it.each([
    ["a squared border", { border: { isSquared: true } }, false, "0", ""],
    ["a round border", {}, false, "1em", ""],
    ["hidden", {}, true, "1em", "none"],
  ])("%s: corner radius and display", (_, style, hide, radius, display) => {
    const { container } = render(<SlateView slateContent={[para({ text: "a" })]} item={noteWith(null, style)} hide={hide} />);
    expect([view(container).style.borderRadius, view(container).style.display]).toEqual([radius === "0" ? "0px" : radius, display]);
  });

  it("is drawn again only when the item's lastInteraction changes, compared by identity", () => {
    const stamp = new Date(5);
    const first = [para({ text: "first" })];
    const second = [para({ text: "second" })];
    const { container, rerender } = render(<SlateView slateContent={first} item={noteWith(first, {}, stamp)} hide={false} />);
    rerender(<SlateView slateContent={second} item={noteWith(second, {}, stamp)} hide={false} />);
    expect(view(container).textContent).toBe("first");
    rerender(<SlateView slateContent={second} item={noteWith(second, {}, new Date(5))} hide={false} />);
    expect(view(container).textContent).toBe("second");
  });

  it.each([
    ["no document", null],
    ["a document that is no list", { type: "Paragraph", children: [] }],
    ["elements without children and stray values", [{ type: "Paragraph" }, null, 3, para({ text: "ok" }, { bad: 1 })]],
  ])("draws what it can of %s and never throws", (_, document) => {
    const { container } = render(<SlateView slateContent={document} item={noteWith(document)} hide={false} />);
    expect(view(container).textContent).toBe(Array.isArray(document) ? "ok" : "");
  });
});

describe("Elements", () => {
  const drawOne = (element: object, item?: ItemData) =>
    render(
      <Elements attributes={{ "data-drawn": "" }} element={element as never} item={item}>
        <span>child</span>
      </Elements>,
    ).container.querySelector<HTMLElement>("[data-drawn]")!;

  it.each(["Paragraph", "Default", "paragraph", "Heading"])("draws %s as a paragraph", (type) => {
    const drawn = drawOne({ type, children: [{ text: "" }] });
    // padding 0 top, 2 px right, bottom and left, as the browser writes it
    expect([drawn.tagName, drawn.style.padding, drawn.style.fontWeight]).toEqual(["P", "0px 2px 2px", "inherit"]);
  });

  it("draws a Button as the link button's card with its leaf text", () => {
    const drawn = drawOne({ type: "Button", url: "https://example.org", children: [{ text: "https://example.org" }] });
    expect([drawn.className, drawn.textContent]).toEqual(["link-button", "https://example.org"]);
  });

  it("draws a Link as an anchor in the theme's link colour", () => {
    const drawn = drawOne({ type: "Link", url: "https://example.org", children: [{ text: "example.org" }] });
    expect([drawn.tagName, drawn.getAttribute("href"), drawn.getAttribute("target"), drawn.getAttribute("rel"), drawn.style.color]).toEqual([
      "A",
      "https://example.org",
      "_blank",
      "noopener noreferrer",
      "#7091E6",
    ]);
  });

  it("draws an Image lazily, contained, not draggable; a failing picture becomes the placeholder once", () => {
    const drawn = drawOne({ type: "Image", url: "https://example.org/missing.png", children: [{ text: "images" }] });
    const img = drawn.querySelector("img")!;
    expect([img.getAttribute("loading"), img.style.objectFit, img.getAttribute("draggable"), drawn.querySelector("span")!.style.display]).toEqual([
      "lazy",
      "contain",
      "false",
      "none",
    ]);
    const dragStart = new Event("dragstart", { bubbles: true, cancelable: true });
    img.dispatchEvent(dragStart);
    expect(dragStart.defaultPrevented).toBe(true);
    fireEvent.error(img);
    expect(img.getAttribute("src")).toBe(PLACEHOLDER_IMAGE);
    fireEvent.error(img);
    expect(img.getAttribute("src")).toBe(PLACEHOLDER_IMAGE);
  });
});

describe("Leaf", () => {
  it("nests strong, em, u, s and the highlight, innermost first", () => {
    const { container } = render(
      <Leaf attributes={{ "data-leaf": "" }} leaf={{ text: "t", isBold: true, isItalic: true, isUnderlined: true, isStrikeThrough: true, highlight: "#ff0000" }}>
        t
      </Leaf>,
    );
    const outer = container.querySelector<HTMLElement>("[data-leaf]")!;
    const highlight = outer.firstElementChild as HTMLElement;
    expect(outer.innerHTML.replace(/ style="[^"]*"/, "")).toBe("<span><s><u><em><strong>t</strong></em></u></s></span>");
    expect([highlight.style.color, highlight.style.padding, highlight.style.backgroundColor]).toEqual(["#ff0000", "0px 2px", ""]);
  });

  it("draws a plain leaf without wrappers and a flag without a colour as no highlight", () => {
    const { container } = render(<Leaf attributes={{}} leaf={{ text: "t", highlight: true }}>t</Leaf>);
    expect(container.innerHTML).toBe("<span>t</span>");
  });
});

describe("Link clicks outside the desktop host", () => {
  const clickLink = (url: string, init: MouseEventInit) => {
    const onItemClick = vi.fn();
    const { container } = render(
      <div onClick={onItemClick}>
        <SlateView slateContent={[para({ text: "see " }, { type: "Link", url, children: [{ text: "link" }] })]} item={noteWith(null)} hide={false} />
      </div>,
    );
    const click = new MouseEvent("click", { bubbles: true, cancelable: true, ...init });
    container.querySelector("a")!.dispatchEvent(click);
    return { prevented: click.defaultPrevented, reachedItem: onItemClick.mock.calls.length > 0 };
  };

  beforeEach(() => {
    vi.spyOn(window, "open").mockImplementation(() => null);
  });

  it("a plain click is not followed and goes on to the item", () => {
    expect(clickLink("https://example.org/a", {})).toEqual({ prevented: true, reachedItem: true });
    expect(window.open).not.toHaveBeenCalled();
  });

  it("a Meta-click opens the address in a new browsing context and stops there", () => {
    expect(clickLink("https://example.org/a", { metaKey: true })).toEqual({ prevented: true, reachedItem: false });
    expect(window.open).toHaveBeenCalledWith("https://example.org/a", "_blank", "noopener,noreferrer");
  });

  it.each(["javascript:alert(1)", "data:text/html,x", "file:///etc/passwd", "notes.txt"])("a Meta-click on %s opens nothing and shows the toast", (url) => {
    clickLink(url, { metaKey: true });
    expect(window.open).not.toHaveBeenCalled();
    expect(toastError).toHaveBeenCalledWith("Error opening URL in browser");
  });
});
