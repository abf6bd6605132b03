// @vitest-environment happy-dom
import { afterEach, describe, expect, it } from "vitest";
import { act, cleanup, render } from "@testing-library/react";
import { Profiler } from "react";
import { selectedContentsStore } from "../../../stores/selectionStore";
import { generalStore } from "../../../stores/generalStore";
import { DragAndDropContext } from "../../../test/dragAndDrop";

import { EntityViewsContext, type EntityViews } from "./entityViews";
import { RenderSelectedContent } from "./RenderSelectedContent";

const drawn: string[] = [];
const views = {
  STACK: ({ id, text, isSelected }: { id: string; text: string; isSelected: boolean }) => {
    drawn.push(id);
    return <div id={id} data-selected={String(isSelected)}>{text}</div>;
  },
} as unknown as EntityViews;

const IDS = Array.from({ length: 12 }, (_, i) => `item_${i}`);
const EPOCH = new Date(0);
type Props = Record<string, { text: string; lastInteraction: Date }>;

function List({ props, committed }: { props: Props; committed: string[] }) {
  return (
    <EntityViewsContext.Provider value={views}>
      {IDS.map((id) => (
        <Profiler key={id} id={id} onRender={(profiled) => committed.push(profiled)}>
          <RenderSelectedContent mapID="m" ID={id} renderComponentType="STACK" childprops={{ id, ...props[id]! } as never} />
        </Profiler>
      ))}
    </EntityViewsContext.Provider>
  );
}

const initialProps = (): Props => Object.fromEntries(IDS.map((id) => [id, { text: id, lastInteraction: EPOCH }]));
const note = (id: string) => ({ contentID: id, type: "Note" as const, parentType: "STACK" as const, parentID: "s" });
const flush = () => act(async () => {});

afterEach(() => {
  cleanup();
  selectedContentsStore.reset("m");
  drawn.length = 0;
});

describe("RenderSelectedContent", () => {
  it("re-renders exactly the view whose selected state changed", async () => {
    generalStore.mapID = "m";
    const committed: string[] = [];
    const { container } = render(<List props={initialProps()} committed={committed} />, { wrapper: DragAndDropContext });
    expect(drawn).toHaveLength(IDS.length);
    expect((container.firstChild as HTMLElement).style.position).toBe("relative");

    for (const change of [() => selectedContentsStore.select(note("item_3"), false, "m"), () => selectedContentsStore.unselect("item_3", "m")]) {
      drawn.length = 0;
      committed.length = 0;
      change();
      await flush();
      expect(drawn).toEqual(["item_3"]);
      expect(committed).toEqual(["item_3"]);
    }
    expect(container.querySelector("#item_3")!.getAttribute("data-selected")).toBe("false");
  });

  it("draws a change only with a new lastInteraction, even one holding the same time", async () => {
    const props = initialProps();
    const { container, rerender } = render(<List props={props} committed={[]} />, { wrapper: DragAndDropContext });
    drawn.length = 0;
    rerender(<List props={{ ...props, item_5: { text: "changed", lastInteraction: EPOCH } }} committed={[]} />);
    expect(drawn).toEqual([]);
    expect(container.querySelector("#item_5")!.textContent).toBe("item_5");
    rerender(<List props={{ ...props, item_5: { text: "changed", lastInteraction: new Date(0) } }} committed={[]} />);
    expect(drawn).toEqual(["item_5"]);
    expect(container.querySelector("#item_5")!.textContent).toBe("changed");
  });
});
