import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { startPage } from "../../test/freshStores";
import type { StackData } from "../../stores/types";
import * as mapFixture from "../../test/mapFixture";

const NOW = new Date("2026-03-01T12:00:00.000Z");
const PNG = "data:image/png;base64, QUJD \n";
let page: Awaited<ReturnType<typeof startPage>>;
let upload: ReturnType<typeof vi.fn>;
let capture: ReturnType<typeof vi.fn>;
let save: typeof import("./saveMapScreenshot").saveMapScreenshot;

const stack: StackData = { ...mapFixture.stack("s1", []), lastInteraction: NOW.toISOString() };

beforeEach(async () => {
  vi.useFakeTimers({ toFake: ["setTimeout", "clearTimeout", "Date"] });
  vi.setSystemTime(NOW);
  page = await startPage();
  upload = vi.fn(async () => "https://images/new.png");
  capture = vi.fn(async () => PNG);
  vi.doMock("../uploadUrl", () => ({ UPLOAD_FAILED: "error", uploadUrl: upload }));
  const seams = await import("./seams");
  seams.registerMapPageSeams({ takeMapshotForPreview: capture });
  save = (await import("./saveMapScreenshot")).saveMapScreenshot;
  for (const id of ["a", "b"]) page.updateCmcsAndCmssWithLoadedMapData(id, { mapId: id, name: id, stacks: [stack], areas: [], previews: [], connections: [] });
});
afterEach(() => {
  vi.doUnmock("../uploadUrl");
  vi.useRealTimers();
});

describe("saveMapScreenshot", () => {
  it("uploads the trimmed Base64 1 s after the latest request, for that request's map", async () => {
    save("a");
    await vi.advanceTimersByTimeAsync(500);
    save("b");
    await vi.advanceTimersByTimeAsync(999);
    expect(capture).not.toHaveBeenCalled();
    await vi.advanceTimersByTimeAsync(1);
    expect(upload).toHaveBeenCalledTimes(1);
    expect(upload).toHaveBeenCalledWith({ ImageBase64: "QUJD" });
    expect(page.getCmss("b")!.mapPreview).toEqual({ url: "https://images/new.png", lastUpdated: new Date().toISOString() });
    expect(page.getCmss("a")!.mapPreview).toBeUndefined();
  });

  it("does nothing while the thumbnail is under a day old", async () => {
    page.getCmss("a")!.mapPreview = { url: "old", lastUpdated: new Date(NOW.getTime() - 23 * 3600_000).toISOString() };
    save("a");
    await vi.advanceTimersByTimeAsync(2000);
    expect(capture).not.toHaveBeenCalled();
  });

  const old = { url: "old", lastUpdated: "2026-01-01T00:00:00.000Z" };
  it.each([
    ["the upload fails", () => upload.mockResolvedValue("error")],
    ["the upload gives no address", () => upload.mockResolvedValue(undefined)],
    ["the capture is not a data address", () => capture.mockResolvedValue("not-a-picture")],
    ["the capture throws", () => capture.mockRejectedValue(new Error("no canvas"))],
    ["the map is empty", () => (page.currentMapContentStore.a!.value.stacks = [])],
  ])("keeps the old thumbnail when %s", async (_, arrange) => {
    page.getCmss("a")!.mapPreview = old;
    arrange();
    save("a");
    await vi.advanceTimersByTimeAsync(1000);
    expect(page.getCmss("a")!.mapPreview).toEqual(old);
  });
});
