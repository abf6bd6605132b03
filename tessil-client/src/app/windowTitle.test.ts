// @vitest-environment happy-dom
import { describe, expect, it, vi } from "vitest";
import * as services from "../utils/host/services";
import { getURLSearchQuery, setWindowTitleFromAddress, windowTitleFor } from "./windowTitle";

const FOLDER = "http://app/dashboard/folder/f1";
const OPEN_FOLDER = "📂";

describe("window title from the title chain", () => {
  it.each([
    ["the name with an emoji icon in front", `${FOLDER}?name=Project-Notes?icon=${encodeURIComponent(OPEN_FOLDER)}?iconType=emoji`, `${OPEN_FOLDER}Project-Notes`],
    ["an icon of type icon: the name alone", `${FOLDER}?name=Project-Notes?icon=folder?iconType=icon`, "Project-Notes"],
    ["emoji type without an icon: the name alone", `${FOLDER}?name=Project-Notes?iconType=emoji`, "Project-Notes"],
    ["a value with a further equals sign: the text before it", `${FOLDER}?name=a=b`, "a"],
    ["a value that is not valid percent-encoding: as written", `${FOLDER}?name=100%`, "100%"],
    ["a percent-encoded name, decoded", `${FOLDER}?name=My%20Map`, "My Map"],
    ["no chain", FOLDER, "Tessil"],
    ["an empty name", `${FOLDER}?name=`, "Tessil"],
    ["other keys, empty pieces and pieces without '='", `${FOLDER}??foo=Bar?name?x?title=Nope`, "Tessil"],
    ["a bare query part", "?name=Only", "Only"],
    ["10 KB of text", `${FOLDER}?name=${"x".repeat(10_000)}%E0%A4%A`, `${"x".repeat(10_000)}%E0%A4%A`],
  ])("%s", (_case, address, title) => {
    expect(windowTitleFor(address)).toBe(title);
  });

  it("keeps only the keys name, icon and iconType", () => {
    expect(getURLSearchQuery("/map/m1?name=N?icon=I?iconType=emoji?stack=s1?position=3")).toEqual({ name: "N", icon: "I", iconType: "emoji" });
  });

  it("sets the document's title outside the host, without asking the host", () => {
    const setTitle = vi.spyOn(services, "setWindowTitle");
    setWindowTitleFromAddress(`${FOLDER}?name=Plans`);
    expect(document.title).toBe("Plans");
    expect(setTitle).not.toHaveBeenCalled();
  });
});
