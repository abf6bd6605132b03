import { describe, expect, it } from "vitest";
import { CabanaIcons, MicrosoftIcons, folderSuggestedIcons, mapSuggestedIcons } from "./constants";

const emojiOf = (unified: string) =>
  unified
    .split("-")
    .map((hex) => String.fromCodePoint(parseInt(hex, 16)))
    .join("");

describe("suggested icons", () => {
  it("lists 94 map emoji in order, each icon matching its code points", () => {
    expect(mapSuggestedIcons).toHaveLength(94);
    mapSuggestedIcons.forEach((entry, index) => {
      expect(entry).toMatchObject({ id: index, size: 32, isSelected: false, iconType: "emoji", color: "" });
      expect(entry.icon).toBe(emojiOf(entry.unified));
      if (index > 0) expect(entry.unified).toBe(entry.unified.toLowerCase());
    });
    expect(mapSuggestedIcons[0]?.unified).toBe("1F5FA");
    expect(mapSuggestedIcons[1]?.unified).toBe("1f31f");
    expect(mapSuggestedIcons[93]?.unified).toBe("270f-fe0f");
  });

  it("starts the folder list with the open folder, then the map list without the world map", () => {
    expect(folderSuggestedIcons).toHaveLength(94);
    expect(folderSuggestedIcons[0]).toMatchObject({ id: 0, unified: "1f4c2", icon: "📂" });
    expect(folderSuggestedIcons.slice(1).map((e) => e.unified)).toEqual(
      mapSuggestedIcons.slice(1).map((e) => e.unified),
    );
    expect(folderSuggestedIcons.map((e) => e.id)).toEqual([...Array(94).keys()]);
  });

  it("keeps the curated icon lists", () => {
    expect([CabanaIcons.length, CabanaIcons[0], CabanaIcons[39]]).toEqual([
      40,
      "CabanaChartsGraphsPie5Duotone",
      "CabanaDatabaseDatabase",
    ]);
    expect([MicrosoftIcons.length, MicrosoftIcons[0], MicrosoftIcons[32]]).toEqual([
      33,
      "MicrosoftAirplane24Solid",
      "MicrosoftCamera24Solid",
    ]);
  });
});
