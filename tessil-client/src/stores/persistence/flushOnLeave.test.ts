// @vitest-environment happy-dom
import { describe, expect, it, vi } from "vitest";
import { flushOnLeave } from "./flushOnLeave";

describe("flushOnLeave", () => {
  it("flushes when the page unloads, is left or hidden, not when it becomes visible", () => {
    const flush = vi.fn();
    flushOnLeave(flush);
    window.dispatchEvent(new Event("beforeunload"));
    window.dispatchEvent(new Event("pagehide"));
    const visibility = vi.spyOn(document, "visibilityState", "get").mockReturnValue("visible");
    document.dispatchEvent(new Event("visibilitychange"));
    visibility.mockReturnValue("hidden");
    document.dispatchEvent(new Event("visibilitychange"));
    expect(flush).toHaveBeenCalledTimes(3);
  });
});
