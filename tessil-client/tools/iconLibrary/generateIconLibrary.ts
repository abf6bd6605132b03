/**
 * Builds the icon library from the open-licensed artwork packages: every icon's name, family
 * and drawing. Run at build time (through the Vite plugin beside this file); its output is
 * never edited by hand.
 */
import { readdirSync, readFileSync } from "node:fs";
import { createRequire } from "node:module";
import { dirname, join } from "node:path";
import {
  CABANA_CATEGORIES,
  CABANA_DEFAULT_CATEGORY,
  CABANA_SINGLE,
  CABANA_THREE_STYLES,
  COUNTS,
  MICROSOFT_ARTWORK,
  OTHER_NAMES,
  SVG_NAMES,
  WEATHER_THREE_STYLES,
  type Drawing,
} from "./catalogue";
// The curated "Microsoft" names of the picker must exist whatever else is generated.
import { MicrosoftIcons as MICROSOFT_CURATED } from "../../src/utils/constants";

/** One element of a drawing: its tag and attributes. */
export type SvgNode = [tag: string, attributes: Record<string, string>];

export interface LibraryIcon {
  name: string;
  drawing: Drawing;
  /** The stroked (or, for "fill", the filled) layer. */
  nodes: SvgNode[];
  /** The filled layer drawn at 25 % under a duotone icon. */
  underlay?: SvgNode[];
}

interface Artwork {
  outline: Map<string, SvgNode[]>;
  filled: Map<string, SvgNode[]>;
  category: Map<string, string>;
  fluentRegular: Map<string, SvgNode[]>;
  fluentFilled: Map<string, SvgNode[]>;
}

const require = createRequire(import.meta.url);

function packageDir(name: string): string {
  return dirname(require.resolve(`${name}/package.json`));
}

/** Paths of a plain SVG file; files with any other element are left out. */
function fluentPaths(svg: string): SvgNode[] | undefined {
  const body = svg.replace(/^<svg[^>]*>/, "").replace(/<\/svg>\s*$/, "");
  const elements = body.match(/<[a-z]+[^>]*\/>/g) ?? [];
  if (elements.length === 0 || elements.join("") !== body.trim()) return undefined;
  const nodes: SvgNode[] = [];
  for (const element of elements) {
    if (!element.startsWith("<path ")) return undefined;
    const attributes: Record<string, string> = {};
    for (const [, key, value] of element.matchAll(/([a-z-]+)="([^"]*)"/g)) {
      if (key === "d") attributes.d = value!;
      else if (key === "fill-rule") attributes.fillRule = value!;
      else if (key === "clip-rule") attributes.clipRule = value!;
    }
    nodes.push(["path", attributes]);
  }
  return nodes;
}

export function readArtwork(): Artwork {
  const tabler = packageDir("@tabler/icons");
  const fluent = join(packageDir("@fluentui/svg-icons"), "icons");
  const nodes = (file: string) => new Map(Object.entries(JSON.parse(readFileSync(join(tabler, file), "utf8")) as Record<string, SvgNode[]>));
  const meta = JSON.parse(readFileSync(join(tabler, "icons.json"), "utf8")) as Record<string, { category?: string }>;
  const fluentRegular = new Map<string, SvgNode[]>();
  const fluentFilled = new Map<string, SvgNode[]>();
  for (const file of readdirSync(fluent)) {
    const match = /^(.+)_24_(regular|filled)\.svg$/.exec(file);
    if (!match) continue;
    const paths = fluentPaths(readFileSync(join(fluent, file), "utf8"));
    if (paths) (match[2] === "regular" ? fluentRegular : fluentFilled).set(match[1]!, paths);
  }
  return {
    outline: nodes("tabler-nodes-outline.json"),
    filled: nodes("tabler-nodes-filled.json"),
    category: new Map(Object.entries(meta).map(([name, entry]) => [name, entry.category ?? ""])),
    fluentRegular,
    fluentFilled,
  };
}

const pascal = (words: string) =>
  words
    .split(/[-_ ]+/)
    .filter(Boolean)
    .map((word) => word[0]!.toUpperCase() + word.slice(1))
    .join("");

const STYLE_SUFFIX = /(Line|Solid|Duotone)$/;

/** Every icon of the library, sorted by name in code-point order. */
export function generateIconLibrary(art: Artwork = readArtwork()): LibraryIcon[] {
  const icons = new Map<string, LibraryIcon>();
  const usedArtwork = new Set<string>();
  const add = (icon: LibraryIcon) => {
    if (icons.has(icon.name)) throw new Error(`icon library: duplicate name ${icon.name}`);
    icons.set(icon.name, icon);
  };
  const outline = (artwork: string) => {
    const nodes = art.outline.get(artwork);
    if (!nodes) throw new Error(`icon library: no artwork named ${artwork}`);
    return nodes;
  };
  // Without a filled cut, the solid style draws the outline with a heavier stroke.
  const solid = (artwork: string): LibraryIcon["nodes"] =>
    art.filled.get(artwork) ?? outline(artwork).map(([tag, attributes]) => [tag, { ...attributes, strokeWidth: "3" }] as SvgNode);
  const solidDrawing = (artwork: string): Drawing => (art.filled.has(artwork) ? "fill" : "stroke");
  const threeStyles = (base: string, artwork: string) => {
    usedArtwork.add(artwork);
    add({ name: `${base}Line`, drawing: "stroke", nodes: outline(artwork) });
    add({ name: `${base}Solid`, drawing: solidDrawing(artwork), nodes: solid(artwork) });
    add({ name: `${base}Duotone`, drawing: "duotone", nodes: outline(artwork), underlay: art.filled.get(artwork) ?? outline(artwork) });
  };
  const single = (name: string, artwork: string) => {
    usedArtwork.add(artwork);
    add({ name, drawing: "stroke", nodes: outline(artwork) });
  };

  // "Cabana": the named icons first, then generated names until every style count is reached.
  for (const [base, artwork] of CABANA_THREE_STYLES) threeStyles(base, artwork);
  for (const [name, artwork] of CABANA_SINGLE) single(name, artwork);
  const cabanaName = (artwork: string) => `Cabana${CABANA_CATEGORIES[art.category.get(artwork) ?? ""] ?? CABANA_DEFAULT_CATEGORY}${pascal(artwork)}`;
  const sortedArtwork = [...art.outline.keys()].sort();
  const free = (artwork: string, name: string) => !usedArtwork.has(artwork) && !STYLE_SUFFIX.test(name) && !/[^A-Za-z0-9]/.test(name);
  let threeStyleBases = CABANA_THREE_STYLES.length;
  for (const artwork of sortedArtwork) {
    if (threeStyleBases === COUNTS.cabanaThreeStyles) break;
    const base = cabanaName(artwork);
    if (!art.filled.has(artwork) || !free(artwork, base) || icons.has(`${base}Line`)) continue;
    threeStyles(base, artwork);
    threeStyleBases++;
  }
  let lineOnly = 0;
  for (const artwork of sortedArtwork) {
    if (lineOnly === COUNTS.cabanaLineOnly) break;
    const base = cabanaName(artwork);
    if (art.filled.has(artwork) || !free(artwork, base) || icons.has(`${base}Line`)) continue;
    usedArtwork.add(artwork);
    add({ name: `${base}Line`, drawing: "stroke", nodes: outline(artwork) });
    lineOnly++;
  }
  let singles = CABANA_SINGLE.length;
  for (const artwork of sortedArtwork) {
    if (singles === COUNTS.cabanaSingle) break;
    const name = cabanaName(artwork);
    if (!free(artwork, name) || icons.has(name)) continue;
    single(name, artwork);
    singles++;
  }
  if (threeStyleBases !== COUNTS.cabanaThreeStyles || lineOnly !== COUNTS.cabanaLineOnly || singles !== COUNTS.cabanaSingle) {
    throw new Error("icon library: not enough artwork for the Cabana family");
  }

  for (const [base, artwork] of WEATHER_THREE_STYLES) threeStyles(base, artwork);

  // "Microsoft": regular cuts give "Line", filled cuts give "Solid".
  const microsoft = (words: string, style: "Line" | "Solid" | "", artwork: string) => {
    const nodes = (style === "Solid" ? art.fluentFilled : art.fluentRegular).get(artwork);
    if (!nodes) throw new Error(`icon library: no Fluent artwork ${artwork} for ${words}`);
    add({ name: `Microsoft${words}24${style}`, drawing: "fill", nodes });
  };
  const curatedWords = new Set<string>();
  const curatedArtwork = new Set<string>();
  const fluentName = (words: string) => MICROSOFT_ARTWORK[words] ?? words.replace(/([a-z0-9])([A-Z])/g, "$1_$2").toLowerCase();
  for (const name of MICROSOFT_CURATED) {
    const words = /^Microsoft(.+)24(Line|Solid)$/.exec(name)![1]!;
    if (curatedWords.has(words)) continue;
    curatedWords.add(words);
    curatedArtwork.add(fluentName(words));
    microsoft(words, "Line", fluentName(words));
    microsoft(words, "Solid", fluentName(words));
  }
  const fluentBoth = [...art.fluentRegular.keys()].filter((name) => art.fluentFilled.has(name) && !curatedArtwork.has(name)).sort();
  let both = curatedWords.size;
  let index = 0;
  for (; both < COUNTS.microsoftBoth; index++) {
    const artwork = fluentBoth[index]!;
    const words = pascal(artwork);
    if (icons.has(`Microsoft${words}24Line`)) continue;
    microsoft(words, "Line", artwork);
    microsoft(words, "Solid", artwork);
    both++;
  }
  for (let solidOnly = 0; solidOnly < COUNTS.microsoftSolidOnly; index++, solidOnly++) microsoft(pascal(fluentBoth[index]!), "Solid", fluentBoth[index]!);
  for (let plain = 0; plain < COUNTS.microsoftSingle; index++, plain++) microsoft(pascal(fluentBoth[index]!), "", fluentBoth[index]!);

  // Numbered families draw artwork that no named icon uses, in a fixed order.
  const spare = sortedArtwork.filter((artwork) => !usedArtwork.has(artwork));
  let next = 0;
  const numbered = (name: string) => add({ name, drawing: "stroke", nodes: outline(spare[next++ % spare.length]!) });
  numbered("Vector");
  for (let n = 2; n <= COUNTS.vector; n++) numbered(`Vector${n}`);
  numbered("Group");
  for (let n = 10; n < 10 + COUNTS.group - 1; n++) numbered(`Group${n}`);
  numbered("Icon");
  for (let n = 2; n <= COUNTS.icon; n++) numbered(`Icon${n}`);
  for (const name of [...SVG_NAMES, ...OTHER_NAMES]) numbered(name);

  return [...icons.values()].sort((a, b) => (a.name < b.name ? -1 : a.name > b.name ? 1 : 0));
}
