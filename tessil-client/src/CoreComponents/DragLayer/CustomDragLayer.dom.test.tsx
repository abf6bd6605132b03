// @vitest-environment happy-dom
import { act, cleanup, fireEvent, render } from "@testing-library/react";
import { useRef } from "react";
import { useDrag } from "react-dnd";
import { afterEach, beforeEach, describe, expect, it } from "vitest";
import { DragAndDropProvider } from "../../app/DragAndDropProvider";
import type { DraggedCard } from "../../stores/types";

/** A dashboard card as a drag source; its payload carries a copy of its element. */
function Card() {
  const ref = useRef<HTMLDivElement>(null);
  const [, drag] = useDrag<DraggedCard>(() => ({ type: "Map", item: () => ({ type: "Map", id: "map_1", item: ref.current!.cloneNode(true) as HTMLElement }) }));
  drag(ref);
  return (
    <div ref={ref} id="card">
      <b>Holiday plans</b>
    </div>
  );
}

const layer = () => document.getElementById("drag-layer")!;

beforeEach(() => {
  // No layout here: the card stands at (30, 40) and nothing lies under the pointer.
  document.elementsFromPoint = () => [];
  document.elementFromPoint = () => null;
});
afterEach(cleanup);

describe("the drag layer", () => {
  it("is one fixed layer over the page, out of the pointer's way and hidden between drags", () => {
    render(<DragAndDropProvider />);
    expect(document.querySelectorAll("#drag-layer")).toHaveLength(1);
    expect(layer().className).toBe("map-container");
    expect(layer().style).toMatchObject({ position: "fixed", zIndex: "100", pointerEvents: "none", display: "none" });
  });

  it("shows a dragged card at the card's position moved with the pointer, without text selection", () => {
    render(
      <DragAndDropProvider>
        <Card />
      </DragAndDropProvider>,
    );
    const card = document.getElementById("card")!;
    card.getBoundingClientRect = () => ({ left: 30, top: 40, right: 230, bottom: 140, width: 200, height: 100, x: 30, y: 40, toJSON: () => ({}) });

    fireEvent.mouseDown(card, { clientX: 50, clientY: 60, button: 0, buttons: 1 });
    act(() => void fireEvent.mouseMove(card, { clientX: 80, clientY: 100, buttons: 1 }));
    const box = layer().querySelector<HTMLElement>("[data-testid=drag-card]")!;
    expect(layer().style.display).toBe("");
    expect(box.style.transform).toBe("translate(60px, 80px)");
    expect(box.style.userSelect).toBe("none");
    expect(box.textContent).toBe("Holiday plans");
    expect(box.querySelector("[id]")).toBeNull();

    act(() => void fireEvent.mouseUp(card, { clientX: 80, clientY: 100, buttons: 0 }));
    expect(layer().style.display).toBe("none");
    expect(layer().childElementCount).toBe(0);
  });
});
