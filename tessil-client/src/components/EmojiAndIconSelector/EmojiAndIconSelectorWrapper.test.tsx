// @vitest-environment happy-dom
import { act, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";

// One icon whose module cannot load: any search that finds it fails.
vi.mock("virtual:icon-registry", () => ({
  ICON_NAMES: ["Broken"],
  ICONS_PER_CHUNK: 64,
  ICON_CHUNKS: [() => Promise.reject(new Error("chunk missing"))],
}));
vi.mock("./EmojiView", () => ({ default: () => null }));

afterEach(() => vi.useRealTimers());

describe("the picker's icon search", () => {
  it("leaves no results and stops loading when the search fails", async () => {
    vi.useFakeTimers({ toFake: ["setTimeout", "clearTimeout"] });
    // A fresh instance over the mocked registry, whatever the test setup has loaded already.
    vi.resetModules();
    const { EmojiAndIconSelectorWrapper } = await import("./EmojiAndIconSelectorWrapper");
    const { container } = render(<EmojiAndIconSelectorWrapper onIconSelect={() => {}} />);
    fireEvent.click(screen.getByRole("tab", { name: "Icons" }));
    fireEvent.change(screen.getByPlaceholderText("Search Icon"), { target: { value: "Bro" } });
    const results = () => container.querySelector('[data-node="resultsContainer"]')!;
    expect(results().textContent).toBe("Loading...");
    await act(async () => {
      await vi.advanceTimersByTimeAsync(300);
    });
    expect(results().textContent).toBe("");
    expect(container.querySelectorAll('[data-section="results"]')).toHaveLength(0);
  });
});
