import { describe, expect, it } from "vitest";
import { isOpenableAddress } from "./openInDefaultBrowser";

describe("addresses handed to the default browser", () => {
  it.each([
    ["https://example.org/a?b", true],
    ["http://127.0.0.1:8787", true],
    ["mailto:someone@example.org", true],
    ["file:///etc/passwd", false],
    ["javascript:alert(1)", false],
    ["ms-settings:privacy", false],
    ["/relative/path", false],
    ["", false],
  ])("%s → %s", (url, openable) => {
    expect(isOpenableAddress(url)).toBe(openable);
  });
});
