import { beforeEach, describe, expect, it, vi } from "vitest";

vi.mock("sonner", () => ({ toast: { info: vi.fn() } }));

import { getMapContent, mapStoresReady, updateCmcsAndCmssWithLoadedMapData } from "../../stores/mapDocument";
import { preview } from "../../test/mapFixture";
import { retitlePreview } from "./retitlePreview";

const MAP = "retitle";
const link = () => getMapContent(MAP)!.previews!.map((p) => [p.content.title, p.content.link]);

beforeEach(async () => {
  vi.spyOn(console, "error").mockImplementation(() => {});
  await mapStoresReady;
  updateCmcsAndCmssWithLoadedMapData(MAP, { mapId: MAP, name: MAP, stacks: [], areas: [], connections: [], previews: [preview("preview_a")] });
});

describe("retitlePreview", () => {
  it.each([
    ["tessil.test/x", "https://tessil.test/x"],
    ["https://www.youtube.com/watch?v=Ab_9", "https://www.youtube.com/embed/Ab_9"],
  ])("stores %s as title and link %s", (typed, stored) => {
    expect(retitlePreview("preview_a", MAP, typed)).toBe(true);
    expect(link()).toEqual([[stored, stored]]);
  });

  it.each([["tessil.test:99999"], ["https://www.youtube.com/watch"]])("keeps the input open and stores nothing for %s", (typed) => {
    expect(retitlePreview("preview_a", MAP, typed)).toBe(false);
    expect(link()).toEqual([["x", "https://example.org"]]);
  });

  it("writes nothing for a preview deleted meanwhile", () => {
    expect(retitlePreview("preview_gone", MAP, "tessil.test/x")).toBe(true);
    expect(link()).toEqual([["x", "https://example.org"]]);
  });
});
