// @vitest-environment happy-dom
import { cleanup, render, waitFor } from "@testing-library/react";
import { afterEach, describe, expect, it } from "vitest";
import { IconLoader, getAvailableStyles, loadIcon, searchIcon } from "./iconLibrary";
import { ICON_KEY_PREFIX, iconNames, iconRegistry } from "./registry";
import { CabanaIcons, MicrosoftIcons } from "../../utils/constants";

afterEach(cleanup);

const count = (pattern: RegExp) => iconNames.filter((name) => pattern.test(name)).length;

describe("the icon registry", () => {
  it.each([
    ["all", /./, 5490],
    ["Cabana", /^Cabana/, 3276],
    ["Cabana Line", /^Cabana.*Line$/, 667],
    ["Cabana Solid", /^Cabana.*Solid$/, 648],
    ["Cabana Duotone", /^Cabana.*Duotone$/, 648],
    ["Cabana unsuffixed", /^Cabana(?!.*(Line|Solid|Duotone)$)/, 1313],
    ["Microsoft", /^Microsoft/, 1277],
    ["Microsoft Line", /^Microsoft.*Line$/, 636],
    ["Microsoft Solid", /^Microsoft.*Solid$/, 638],
    ["Microsoft unsuffixed", /^Microsoft.*24$/, 3],
    ["Vector", /^Vector\d*$/, 481],
    ["Group", /^Group\d*$/, 358],
    ["Icon", /^Icon\d*$/, 90],
    ["Svg", /^SvgCleanerId/, 4],
    ["Weather", /^Weather/, 3],
    ["_", /^_$/, 1],
  ])("holds %s: %i names", (_, pattern, expected) => {
    expect(count(pattern)).toBe(expected);
  });

  it("is keyed by module name in code-point order", () => {
    const keys = Object.keys(iconRegistry);
    expect(keys.every((key) => key.startsWith(ICON_KEY_PREFIX) && key.endsWith(".tsx"))).toBe(true);
    expect(iconNames.every((name, i) => i === 0 || iconNames[i - 1]! < name)).toBe(true);
    expect(iconNames.indexOf("Vector9")).toBeLessThan(iconNames.indexOf("Vector90"));
    // The Cyrillic Es sorts after every ASCII letter at the same place.
    const cyrillic = iconNames.indexOf("CabanaNavigationTravel\u0421ompassLine");
    expect(cyrillic).toBeGreaterThan(iconNames.indexOf("CabanaNavigationTravelPointerLeftLine"));
  });

  it("has every name the program spells out", () => {
    const named = [
      ...CabanaIcons,
      ...MicrosoftIcons,
      "CabanaUserInterfaceHomeLine", "CabanaArrowsRefresh", "CabanaDatabaseDatabase", "CabanaVariousSubtask", "CabanaMapPennant",
      "WeatherThunderstorm01Duotone", "WeatherThunderstorm01Line", "WeatherThunderstorm01Solid",
      "SvgCleanerId0", "SvgCleanerId02", "SvgCleanerId03", "SvgCleanerId1", "_",
      ...["Line", "Solid", "Duotone"].flatMap((s) => [`CabanaNavigationTravel\u0421ompass${s}`, `CabanaShoppingEcommerce\u0421alculator${s}`]),
    ];
    expect(named.filter((name) => !iconNames.includes(name))).toEqual([]);
  });
});

describe("searchIcon", () => {
  it.each([["ar"], ["   "], [""], [42], [null]])("gives nothing for %o", async (query) => {
    expect(await searchIcon(query)).toEqual([]);
  });

  it("gives at most 30 loaded matches in registry order", async () => {
    const results = await searchIcon("arrow");
    expect(results.length).toBe(30);
    expect(results.every(({ name }) => name.toLowerCase().includes("arrow"))).toBe(true);
    const positions = results.map(({ name }) => iconNames.indexOf(name));
    expect(positions).toEqual([...positions].sort((a, b) => a - b));
    expect(results.every(({ component }) => typeof component === "function")).toBe(true);
  });

  it("matches any of several words, whatever their case, ignoring repeated blanks", async () => {
    const results = await searchIcon("pie  CHART", "glob", 200);
    expect(results.length).toBeGreaterThan(0);
    expect(results.every(({ name }) => /pie|chart/.test(name.toLowerCase()))).toBe(true);
    expect(results.some(({ name }) => name.startsWith("CabanaChartsGraphsPie5"))).toBe(true);
  });

  it("does not find the Cyrillic names with a Latin C", async () => {
    const results = await searchIcon("compass", "glob", 500);
    expect(results.length).toBeGreaterThan(0);
    expect(results.some(({ name }) => name.includes("\u0421"))).toBe(false);
  });
});

describe("loading icons", () => {
  it("lists the styles an icon exists in", () => {
    expect(getAvailableStyles("CabanaChartsGraphsPie5")).toEqual(["line", "solid", "duotone"]);
    expect(getAvailableStyles("CabanaArrowsRefresh")).toEqual([]);
  });

  it("loads an icon in a style and draws it 1 em high in the current colour", async () => {
    const Icon = await loadIcon("WeatherThunderstorm01", "duotone");
    const { container } = render(<Icon title="storm" className="x" />);
    const svg = container.querySelector("svg")!;
    expect([svg.getAttribute("viewBox"), svg.getAttribute("height"), svg.getAttribute("class"), svg.querySelector("title")?.textContent]).toEqual(["0 0 24 24", "1em", "x", "storm"]);
    expect(svg.querySelector("g[opacity='0.25']")).not.toBeNull();
  });

  it.each([
    ["an unknown name", "NoSuchIcon", ""],
    ["a non-text name", 12, ""],
    ["an unknown style", "CabanaChartsGraphsPie5", "bold"],
    ["a style that the icon lacks", "CabanaArrowsRefresh", "line"],
  ])("renders nothing for %s", async (_, name, style) => {
    const Icon = await loadIcon(name, style);
    expect(render(<Icon />).container.innerHTML).toBe("");
  });

  it("IconLoader renders nothing until loaded, then the icon at its size and colour", async () => {
    const { container, rerender } = render(<IconLoader name="CabanaArrowsRefresh" color="rgb(1, 2, 3)" />);
    expect(container.innerHTML).toBe("");
    await waitFor(() => expect(container.querySelector("svg")).not.toBeNull());
    const svg = container.querySelector("svg")!;
    expect([svg.getAttribute("width"), svg.getAttribute("height"), svg.style.color]).toEqual(["20", "20", "rgb(1, 2, 3)"]);
    rerender(<IconLoader name="CabanaChartsGraphsPie5" style="solid" size={16} />);
    await waitFor(() => expect(container.querySelector("svg")?.getAttribute("width")).toBe("16"));
    rerender(<IconLoader name="Nothing" />);
    await waitFor(() => expect(container.innerHTML).toBe(""));
  });
});
