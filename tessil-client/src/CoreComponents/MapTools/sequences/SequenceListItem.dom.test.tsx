// @vitest-environment happy-dom
import { act, cleanup, fireEvent, render } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { contextMenuStore } from "../../../stores/generalStore";
import { mapShotSequenceStore } from "../../../stores/mapshots/mapShotSequenceStore";
import type { MapShotSequence } from "../../../stores/mapshots/types";
import { SequenceListItem } from "./SequenceListItem";

const mutate = vi.fn();
vi.mock("../../../stores/mapshots/sequenceRequests", () => ({ useUpdateMapShotSequence: () => ({ mutate }) }));

const TOUR: MapShotSequence = { id: "seq-1", name: "Tour", mapshots: [] };
const cleared = () => [mapShotSequenceStore.sequenceItem.itemToRename, contextMenuStore.context, contextMenuStore.itemPassedFromContext];

beforeEach(() => {
  mutate.mockReset();
  mapShotSequenceStore.sequenceItem.itemToRename = undefined;
  contextMenuStore.context = "sequenceItem";
  contextMenuStore.itemPassedFromContext = TOUR as never;
});
afterEach(cleanup);

/** The row, turned into its title field by the row menu's "Rename". */
async function renaming() {
  const view = render(<SequenceListItem sequence={TOUR} id="sequence-list-item-1" />);
  expect(view.container.querySelector("input")).toBeNull();
  await act(async () => void (mapShotSequenceStore.sequenceItem.itemToRename = TOUR));
  const field = view.container.querySelector("input")!;
  expect([document.activeElement, field.placeholder, field.value, view.container.firstElementChild!.getAttribute("title")]).toEqual([field, "Enter title", "Tour", "Tour"]);
  return field;
}

describe("renaming a sequence row", () => {
  it("Enter sends the typed title, an empty one too, and leaves renaming after the answer", async () => {
    const field = await renaming();
    fireEvent.change(field, { target: { value: "" } });
    fireEvent.keyDown(field, { key: "a" });
    expect(mutate).not.toHaveBeenCalled();
    fireEvent.keyDown(field, { key: "Enter" });
    expect(mutate).toHaveBeenCalledWith({ sequenceId: "seq-1", data: { name: "" } }, expect.anything());
    expect(mapShotSequenceStore.sequenceItem.itemToRename?.id).toBe("seq-1");
    await act(async () => mutate.mock.calls[0]![1].onSuccess());
    expect(cleared()).toEqual([undefined, undefined, undefined]);
  });

  it("leaving the field saves nothing and closes the menu, clearing the item in context", async () => {
    const field = await renaming();
    fireEvent.change(field, { target: { value: "Other" } });
    fireEvent.blur(field);
    expect(mutate).not.toHaveBeenCalled();
    expect(cleared()).toEqual([undefined, undefined, undefined]);
  });
});
