// @vitest-environment happy-dom
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { toast } from "sonner";
import { settle, startPage } from "../../test/freshStores";
import { note, preview, stack } from "../../test/mapFixture";

vi.mock("sonner", () => import("../../test/toastMock"));
const capture = vi.hoisted(() => vi.fn());
vi.mock("../MapTools/mapShotCapture", () => ({ takeMapshotAndSaveToClipboard: capture }));
const upload = vi.hoisted(() => vi.fn());
vi.mock("../../api/uploadUrl", () => ({ UPLOAD_FAILED: "error", uploadUrl: upload }));

const PICTURE = "data:image/png;base64,iVBORw0K";
const BOX = { x: 100, y: 50, left: 100, top: 50, width: 300, height: 200, right: 400, bottom: 250 };

async function load() {
  const stores = await startPage();
  const { selectedContentsStore } = await import("../../stores/selectionStore");
  const { selectedContentRef } = await import("../../stores/selectedContentRef");
  const { dashboardStore } = await import("../../stores/dashboardStore");
  const templates = await import("./createTemplate");
  stores.updateCmcsAndCmssWithLoadedMapData("m", {
    mapId: "m",
    name: "m",
    stacks: [stack("s1", [note("a"), note("b"), note("c")], 30, 40)],
    previews: [preview("p1"), preview("p2")],
    areas: [],
    connections: [],
  });
  stores.generalStore.mapID = "m";
  await settle();
  return { selectedContentsStore, selectedContentRef, dashboardStore, ...templates };
}

let page: Awaited<ReturnType<typeof load>>;
let create: ReturnType<typeof vi.fn>;
beforeEach(async () => {
  page = await load();
  create = vi.fn(async () => ({ data: {} }));
  capture.mockReset().mockImplementation(async ({ callBack }: { callBack: (url: string) => void }) => {
    callBack(PICTURE);
    return new Blob();
  });
  upload.mockReset().mockResolvedValue("http://127.0.0.1/blobs/t.png");
  for (const fn of [toast.loading, toast.error, toast.dismiss]) vi.mocked(fn).mockClear();
  vi.spyOn(page.selectedContentRef, "getSelectedItemBoundingBox").mockReturnValue(BOX);
  vi.spyOn(console, "error").mockImplementation(() => {});
});
afterEach(() => vi.restoreAllMocks());

const selectNotes = (...ids: string[]) =>
  page.selectedContentsStore.selectMany(ids.map((contentID) => ({ contentID, type: "Note" as const, parentType: "STACK" as const, parentID: "s1" })));
const errors = () => vi.mocked(toast.error).mock.calls.map(([text]) => text);
const progress = () => vi.mocked(toast.loading).mock.calls.map(([text]) => text);

describe("creating a template from the selection", () => {
  it("of two notes of one stack: a silent picture of the grown box, the upload, then the stack with only those notes; the dialog opens", async () => {
    selectNotes("a", "c");
    await page.createTemplateFn(create, []);
    expect(capture).toHaveBeenCalledWith(expect.objectContaining({ quality: 1, x: 80, y: 30, width: 340, height: 240, silent: true }));
    expect(upload).toHaveBeenCalledWith({ ImageBase64: "iVBORw0K" });
    const [body] = create.mock.calls[0]!;
    expect(body).toMatchObject({
      type: "template",
      command: expect.stringMatching(/^\/tmpl\d{1,3}$/),
      imageUrl: "http://127.0.0.1/blobs/t.png",
      content: { templateItem: { items: { areas: [], connections: [] }, boundingBox: { minPosition: { x: 30, y: 40 }, maxPosition: { x: 30, y: 40 } } } },
    });
    expect(body.content.templateItem.items.stacks.map((s: { stackId: string; items: { itemId: string }[] }) => [s.stackId, s.items.map((i) => i.itemId)])).toEqual([["s1", ["a", "c"]]]);
    expect(progress()).toEqual(["Taking template screenshot...", "Creating template image..."]);
    expect(vi.mocked(toast.dismiss).mock.calls.map(([id]) => id)).toEqual(vi.mocked(toast.loading).mock.results.map((r) => r.value));
    expect([errors(), page.dashboardStore.templateAndSnippetModal]).toEqual([[], true]);
  });

  it.each([
    ["one selected note", () => selectNotes("a"), "Please select at least 2 items to create a template from"],
    [
      "two selected previews",
      () => {
        vi.mocked(page.selectedContentRef.getSelectedItemBoundingBox).mockReturnValue(null);
        for (const id of ["p1", "p2"]) page.selectedContentsStore.select({ contentID: id, type: "Preview", parentType: "PREVIEW", parentID: id }, false);
      },
      "Please select items to create a template from",
    ],
    ["every drawn command taken", () => selectNotes("a", "b"), "This command is already in use. Please choose a different one.", "taken"],
  ])("with %s: the error, and nothing captured or sent", async (_, prepare, error, taken?: string) => {
    prepare();
    // a list holding all thousand template commands
    const records = taken ? Array.from({ length: 1000 }, (_, n) => ({ templateAndSnippetId: `r${n}`, order: n, type: "template", command: `/tmpl${n}`, content: {} })) : [];
    await page.createTemplateFn(create, records);
    expect([errors(), capture.mock.calls.length, upload.mock.calls.length, create.mock.calls.length]).toEqual([[error], 0, 0, 0]);
  });

  it("stops silently when the upload answers error", async () => {
    selectNotes("a", "b");
    upload.mockResolvedValue("error");
    await page.createTemplateFn(create, []);
    expect([errors(), create.mock.calls.length, page.dashboardStore.templateAndSnippetModal]).toEqual([[], 0, false]);
    expect(toast.dismiss).toHaveBeenCalledTimes(2);
  });

  it("a failed create shows the failure and still opens the dialog", async () => {
    selectNotes("a", "b");
    create.mockRejectedValue(new Error("500"));
    await page.createTemplateFn(create, []);
    expect([errors(), page.dashboardStore.templateAndSnippetModal]).toEqual([["Failed to create template image"], true]);
  });

  it("draws again while the drawn command is taken", () => {
    const draws = [0.001, 0.002, 0.003];
    const random = () => draws.shift()!;
    expect(page.drawFreeCommand("template", [{ templateAndSnippetId: "x", order: 0, type: "snippet", command: "/TMPL1", content: {} }], random)).toBe("/tmpl2");
  });
});
