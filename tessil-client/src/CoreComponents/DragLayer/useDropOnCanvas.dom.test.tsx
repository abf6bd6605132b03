// @vitest-environment happy-dom
import { act, cleanup, fireEvent, render } from "@testing-library/react";
import { useRef } from "react";
import { useDrag } from "react-dnd";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { DragAndDropProvider } from "../../app/DragAndDropProvider";
import { dropOnCanvas } from "./canvasDrop";
import { useNoteDropTarget } from "./dragSources";
import { useDropOnCanvas, type GestureFlag } from "./useDropOnCanvas";

vi.mock("./canvasDrop", () => ({ dropOnCanvas: vi.fn(), storedZoom: () => 1 }));

function Source({ kind }: { kind: string }) {
  const ref = useRef<HTMLDivElement>(null);
  const [, drag] = useDrag(() => ({ type: kind, item: { type: kind, id: "x" } }));
  drag(ref);
  return <div ref={ref} id={`source-${kind}`} />;
}

function NestedNote() {
  const ref = useRef<HTMLDivElement>(null);
  useNoteDropTarget(ref);
  return <div ref={ref} id="note" />;
}

function Canvas({ gesture }: { gesture: GestureFlag }) {
  const ref = useRef<HTMLDivElement>(null);
  useDropOnCanvas("m", gesture, ref);
  return (
    <div ref={ref} id="canvas">
      <NestedNote />
      {["Note", "Area", "Preview", "Map", "Folder", "MapShot", "Image"].map((kind) => (
        <Source key={kind} kind={kind} />
      ))}
    </div>
  );
}

/** Drags a source of `kind` by (40, 30) and releases it over the element `over`. */
function dragAndRelease(kind: string, over: string) {
  const source = document.getElementById(`source-${kind}`)!;
  const under = document.getElementById(over)!;
  const chain = (element: Element | null): Element[] => (element ? [element, ...chain(element.parentElement)] : []);
  document.elementFromPoint = () => under;
  document.elementsFromPoint = () => chain(under);
  fireEvent.mouseDown(source, { clientX: 10, clientY: 10, button: 0, buttons: 1 });
  act(() => void fireEvent.mouseMove(source, { clientX: 30, clientY: 20, buttons: 1 }));
  act(() => void fireEvent.mouseMove(under, { clientX: 50, clientY: 40, buttons: 1 }));
  act(() => void fireEvent.mouseUp(under, { clientX: 50, clientY: 40, buttons: 0 }));
}

beforeEach(() => vi.mocked(dropOnCanvas).mockClear());
afterEach(cleanup);

describe("the canvas as a drop target", () => {
  it.each(["Note", "Area", "Preview"])("drops a dragged %s released over the canvas itself, with the travel", (kind) => {
    render(<Canvas gesture={{ active: false }} />, { wrapper: DragAndDropProvider });
    dragAndRelease(kind, "canvas");
    expect(dropOnCanvas).toHaveBeenCalledExactlyOnceWith("m", { type: kind, id: "x" }, { x: 40, y: 30 });
  });

  it.each(["Map", "Folder", "MapShot", "Image"])("takes no %s drag", (kind) => {
    render(<Canvas gesture={{ active: false }} />, { wrapper: DragAndDropProvider });
    dragAndRelease(kind, "canvas");
    expect(dropOnCanvas).not.toHaveBeenCalled();
  });

  it("leaves a note released over a note to that note", () => {
    render(<Canvas gesture={{ active: false }} />, { wrapper: DragAndDropProvider });
    dragAndRelease("Note", "note");
    expect(dropOnCanvas).not.toHaveBeenCalled();
    // an area is not taken by a note, so the canvas under it drops it
    dragAndRelease("Area", "note");
    expect(dropOnCanvas).toHaveBeenCalledOnce();
  });

  it("takes no drop while a pan is under way", () => {
    render(<Canvas gesture={{ active: true }} />, { wrapper: DragAndDropProvider });
    dragAndRelease("Note", "canvas");
    expect(dropOnCanvas).not.toHaveBeenCalled();
  });
});

describe("a drop on the canvas that fails", () => {
  it("is reported and still ends the drag", () => {
    const error = vi.spyOn(console, "error").mockImplementation(() => undefined);
    vi.mocked(dropOnCanvas).mockImplementationOnce(() => {
      throw new Error("broken map");
    });
    render(<Canvas gesture={{ active: false }} />, { wrapper: DragAndDropProvider });
    dragAndRelease("Note", "canvas");
    expect(error).toHaveBeenCalledWith("The drop on the canvas failed:", expect.any(Error));
    expect(document.getElementById("drag-layer")!.style.display).toBe("none");
    error.mockRestore();
  });
});
