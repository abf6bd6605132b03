import { beforeEach, describe, expect, it, vi } from "vitest";

const info = vi.hoisted(() => vi.fn());
vi.mock("sonner", () => ({ toast: { info } }));

import { constructYoutubeEmbedLink, isEmbeddableAddress, normalizeURL, parseTypedURL, reversetoYoutubeLink } from "./URLsHelper";

beforeEach(() => {
  info.mockClear();
  vi.spyOn(console, "error").mockImplementation(() => {});
});

describe("normalizeURL", () => {
  it.each([
    ["tessil.test/docs", undefined, "https://tessil.test/docs"],
    ["//tessil.test/a", undefined, "https://tessil.test/a"],
    ["/docs/x", "https://tessil.test", "https://tessil.test/docs/x"],
    ["http://Tessil.TEST/Path?q=A", undefined, "http://tessil.test/Path?q=A"],
    ["https://tessil.test", undefined, "https://tessil.test/"],
    ["localhost:8080/x", undefined, "https://localhost:8080/x"],
  ])("%s (base %s) → %s", (typed, base, expected) => {
    expect(normalizeURL(typed, base)).toBe(expected);
    expect(info).not.toHaveBeenCalled();
  });

  it.each([[""], ["not an address"], ["https://exa mple.test"], ["http://[::1"]])("%j does not parse: toast, and the prefixed text", (typed) => {
    expect(parseTypedURL(typed)).toBeUndefined();
    expect(normalizeURL(typed)).toBe(typed.startsWith("http") ? typed : `https://${typed}`);
    expect(info).toHaveBeenCalledWith("Please provide a valid url");
  });
});

describe("constructYoutubeEmbedLink", () => {
  it.each([
    ["https://www.youtube.com/watch?v=QeR7_x9", "https://www.youtube.com/embed/QeR7_x9"],
    ["https://www.youtube.com/watch?v=QeR7_x9&t=42s#top", "https://www.youtube.com/embed/QeR7_x9"],
    ["https://www.youtube.com/watch?feature=share&v=AbC", "https://www.youtube.com/embed/AbC"],
    ["https://youtu.be/AbCdE?si=xyz", "https://www.youtube.com/embed/AbCdE"],
    ["https://www.youtube.com/embed/KeepMe?start=3", "https://www.youtube.com/embed/KeepMe?start=3"],
  ])("%s → %s", (link, expected) => {
    expect(constructYoutubeEmbedLink(link)).toBe(expected);
    expect(info).not.toHaveBeenCalled();
  });

  it.each([["https://vimeo.com/123"], ["https://www.youtube.com/"], ["https://www.youtube.com/watch?v="], ["https://youtu.be/"], ["https://www.youtube.com/watch?dev=1"]])(
    "%s names no YouTube video: toast, nothing",
    (link) => {
      expect(constructYoutubeEmbedLink(link)).toBeUndefined();
      expect(info).toHaveBeenCalledWith("Please provide a youtube video link");
    },
  );
});

describe("reversetoYoutubeLink", () => {
  it("turns an embed link into its watch address", () => {
    expect(reversetoYoutubeLink("https://www.youtube.com/embed/QeR7_x9?start=3")).toBe("https://www.youtube.com/watch?v=QeR7_x9");
    expect(info).not.toHaveBeenCalled();
  });
  it("returns any other link unchanged after a toast", () => {
    expect(reversetoYoutubeLink("https://www.youtube.com/watch?v=abc")).toBe("https://www.youtube.com/watch?v=abc");
    expect(info).toHaveBeenCalledWith("Please provide a YouTube embed link");
  });
});

describe("isEmbeddableAddress", () => {
  it.each([
    ["https://tessil.test/x", true],
    ["http://127.0.0.1:4000/", true],
    ["javascript:alert(1)", false],
    ["data:text/html,<b>x</b>", false],
    ["file:///etc/passwd", false],
    ["/relative/page", false],
    ["", false],
    [undefined, false],
  ])("%s → %s", (link, expected) => {
    expect(isEmbeddableAddress(link)).toBe(expected);
  });
});
