import { afterEach, describe, expect, it, vi } from "vitest";

const openMapInWindow = vi.fn(async () => {});
vi.mock("../../../utils/windows/openMapInWindow", () => ({ default: openMapInWindow }));
const { openCardInNewWindow } = await import("./openCardInNewWindow");

describe("opening a card in a new window", () => {
  const open = vi.fn();
  vi.stubGlobal("window", { open });
  afterEach(() => vi.clearAllMocks());

  it.each([
    ["a map inside the host", "map", "m1", true, { host: ["/map/m1"], opened: [] }],
    ["a map in a browser", "map", "m1", false, { host: [], opened: [["/map/m1", "_blank", "noopener,noreferrer"]] }],
    ["a folder inside the host", "folder", "f1", true, { host: [], opened: [["/dashboard/folder/f1", "_blank", "noopener,noreferrer"]] }],
    ["a folder in a browser", "folder", "f1", false, { host: [], opened: [["/dashboard/folder/f1", "_blank", "noopener,noreferrer"]] }],
    ["a folder id with a slash, a query and dots", "folder", "../a/b?x", true, { host: [], opened: [["/dashboard/folder/..%2Fa%2Fb%3Fx", "_blank", "noopener,noreferrer"]] }],
    ["a folder id that is a dot segment", "folder", "..", false, { host: [], opened: [["/dashboard/folder/%2E%2E", "_blank", "noopener,noreferrer"]] }],
  ] as const)("%s", (_case, kind, id, inHost, expected) => {
    openCardInNewWindow(kind, id, inHost);
    expect({ host: openMapInWindow.mock.calls.map((call) => (call as unknown[])[0]), opened: open.mock.calls }).toEqual(expected);
  });
});
