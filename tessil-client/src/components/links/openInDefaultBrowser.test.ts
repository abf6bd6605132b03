import { beforeEach, describe, expect, it, vi } from "vitest";

const { openUrl, toastError } = vi.hoisted(() => ({ openUrl: vi.fn(async () => null), toastError: vi.fn() }));
vi.mock("../../utils/host", () => ({ openUrl, RUNNING_IN_HOST: true }));
vi.mock("sonner", () => ({ toast: { error: toastError, info: vi.fn() } }));

const { isOpenableAddress, openInDefaultBrowser } = await import("./openInDefaultBrowser");

describe("addresses handed to the default browser", () => {
  it.each([
    ["https://example.org/a?b", true],
    ["http://127.0.0.1:8787", true],
    ["mailto:someone@example.org", true],
    ["file:///etc/passwd", false],
    ["javascript:alert(1)", false],
    ["data:text/html,<b>x</b>", false],
    ["ms-settings:privacy", false],
    ["/relative/path", false],
    ["example.org", false],
    ["", false],
  ])("%s → %s", (url, openable) => {
    expect(isOpenableAddress(url)).toBe(openable);
  });
});

describe("openInDefaultBrowser", () => {
  beforeEach(() => {
    openUrl.mockClear();
    toastError.mockClear();
    vi.spyOn(console, "log").mockImplementation(() => {});
    vi.spyOn(console, "error").mockImplementation(() => {});
  });

  it("hands a web address to the shell", async () => {
    await openInDefaultBrowser("https://example.org/a");
    expect(openUrl).toHaveBeenCalledWith("https://example.org/a");
    expect(toastError).not.toHaveBeenCalled();
  });

  it.each(["javascript:alert(1)", "file:///etc/passwd", "notes.txt", ""])("refuses %s itself: nothing invoked, the failure toast", async (url) => {
    await openInDefaultBrowser(url);
    expect(openUrl).not.toHaveBeenCalled();
    expect(toastError).toHaveBeenCalledWith("Error opening URL in browser");
    expect(console.error).toHaveBeenCalledWith("Failed to open URL in browser:", expect.anything());
  });

  it("shows the failure toast when the shell refuses", async () => {
    openUrl.mockRejectedValueOnce("Command plugin:shell|open not allowed by ACL");
    await openInDefaultBrowser("https://example.org");
    expect(toastError).toHaveBeenCalledWith("Error opening URL in browser");
  });
});
