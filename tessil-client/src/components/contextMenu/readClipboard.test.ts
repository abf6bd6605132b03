import { afterEach, describe, expect, it, vi } from "vitest";

const hostRead = vi.fn();
vi.mock("../../utils/host", () => ({ RUNNING_IN_HOST: false, readClipboardText: hostRead }));

afterEach(() => vi.unstubAllGlobals());

describe("readClipboard outside the host", () => {
  it("reads the browser's clipboard", async () => {
    vi.stubGlobal("navigator", { clipboard: { readText: vi.fn().mockResolvedValue("https://example.com") } });
    const { readClipboard } = await import("./readClipboard");
    expect(await readClipboard()).toBe("https://example.com");
    expect(hostRead).not.toHaveBeenCalled();
  });
});
