import { describe, expect, it, vi } from "vitest";
import { checkIfVideo, extractDomainFromUrl, getEmbedUrl, isYoutubeUrl } from "./MultiRoleButtonUtils";

describe("checkIfVideo", () => {
  it.each([
    ["https://www.youtube.com/watch?v=abc", true],
    ["https://youtu.be/abc", true],
    ["HTTPS://YOUTU.BE/abc", true],
    ["see vimeo.com/12345 later", true],
    ["https://www.dailymotion.com/video/x7", true],
    ["https://www.youtube.com/channel/x", false],
    ["https://vimeo.com/about", false],
    ["https://www.dailymotion.com/user/x", false],
    ["https://example.org", false],
    ["", false],
    [undefined, false],
  ])("%s → %s", (url, expected) => {
    expect(checkIfVideo(url)).toBe(expected);
  });
});

describe("isYoutubeUrl", () => {
  it.each([
    ["https://www.youtube.com/watch?v=abc", true],
    ["https://youtube.com/watch?v=abc&t=3", true],
    ["https://m.youtube.com/watch?v=abc", true],
    ["https://youtu.be/abc", true],
    ["https://www.youtube.com/watch?v=", false],
    ["https://www.youtube.com/watch/?v=abc", false],
    ["https://music.youtube.com/watch?v=abc", false],
    ["https://youtu.be/", false],
    ["youtu.be/abc", false],
    ["not an address", false],
  ])("%s → %s", (url, expected) => {
    expect(isYoutubeUrl(url)).toBe(expected);
  });
});

describe("extractDomainFromUrl", () => {
  it.each([
    ["https://www.example.org/a", "example.org"],
    ["http://sub.example.org:8080", "sub.example.org"],
    ["example.com", "example.com"],
    ["www.example.com/path", "example.com"],
  ])("%s → %s", (url, domain) => {
    expect(extractDomainFromUrl(url)).toBe(domain);
  });

  it.each(["", "http://", "random text", "https://"])("%j is \"Invalid URL\" after both readings, logged", (url) => {
    const log = vi.spyOn(console, "log").mockImplementation(() => {});
    expect(extractDomainFromUrl(url)).toBe("Invalid URL");
    expect(log).toHaveBeenCalledWith("Invalid URL:", expect.anything());
    log.mockRestore();
  });
});

describe("getEmbedUrl", () => {
  it.each([
    ["https://www.youtube.com/watch?v=abc&t=1", "https://www.youtube.com/embed/abc&t=1"],
    ["https://youtu.be/abc?t=2", "https://www.youtube.com/embed/abc?t=2"],
    ["https://vimeo.com/123", "https://vimeo.com/123"],
    ["https://example.org/watch?v=abc", "https://example.org/watch?v=abc"],
  ])("%s → %s", (url, embed) => {
    expect(getEmbedUrl(url)).toBe(embed);
  });
});
