// @vitest-environment happy-dom
import { afterEach, describe, expect, it, vi } from "vitest";
import { toast } from "sonner";
import { addStyleShortcutMode } from "../../stores/modeStore";
import { selectedContentsStore } from "../../stores/selectionStore";
import { generalStore } from "../../stores/generalStore";
import { getRandomQuote, toggleNewMapStyleModal } from "./mapStoreFN_styleShortcuts";
import { SAMPLE_QUOTES } from "../../constants/sampleQuotes";

vi.mock("sonner", () => ({ toast: { error: vi.fn() } }));

afterEach(() => {
  selectedContentsStore.reset("m");
  addStyleShortcutMode.reset();
  vi.mocked(toast.error).mockClear();
  vi.restoreAllMocks();
});

const selectNotes = (...ids: string[]) => {
  generalStore.mapID = "m";
  for (const id of ids) selectedContentsStore.select({ contentID: id, type: "Note", parentType: "STACK", parentID: "stack_1" }, false);
};

describe("toggleNewMapStyleModal", () => {
  it.each([
    ["nothing selected: nothing", [] as string[], false, []],
    ["two selected: the error toast", ["a", "b"], false, [["You can't add styles for multiple items"]]],
    ["one selected: the add form's mode", ["a"], true, []],
  ])("%s", (_, selected, active, toasts) => {
    selectNotes(...selected);
    toggleNewMapStyleModal("m");
    expect(addStyleShortcutMode.isActive).toBe(active);
    expect(vi.mocked(toast.error).mock.calls).toEqual(toasts);
  });
});

describe("getRandomQuote", () => {
  it("draws each of the 25 quotations with its author, the first at 0 and the last at 0.999", () => {
    expect(SAMPLE_QUOTES).toHaveLength(25);
    for (const entry of SAMPLE_QUOTES) expect(entry).toEqual({ quote: expect.stringMatching(/\S/), owner: expect.stringMatching(/\S/) });
    vi.spyOn(Math, "random").mockReturnValueOnce(0).mockReturnValueOnce(0.999);
    expect(getRandomQuote()).toBe(SAMPLE_QUOTES[0]);
    expect(getRandomQuote()).toBe(SAMPLE_QUOTES[24]);
  });
});
