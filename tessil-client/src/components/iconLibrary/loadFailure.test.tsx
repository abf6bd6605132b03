import { describe, expect, it, vi } from "vitest";

vi.mock("virtual:icon-registry", () => ({
  ICON_NAMES: ["Broken"],
  ICONS_PER_CHUNK: 64,
  ICON_CHUNKS: [() => Promise.reject(new Error("chunk missing"))],
}));

describe("an icon whose module fails to load", () => {
  it("logs the failure and gives the nothing-component", async () => {
    // A fresh instance over the mocked registry, whatever the test setup has loaded already.
    vi.resetModules();
    const { loadIcon, NoIcon } = await import("./iconLibrary");
    const error = vi.spyOn(console, "error").mockImplementation(() => {});
    expect(await loadIcon("Broken")).toBe(NoIcon);
    expect(error).toHaveBeenCalledWith("Error loading icon, Broken -> ", expect.any(Error));
  });
});
