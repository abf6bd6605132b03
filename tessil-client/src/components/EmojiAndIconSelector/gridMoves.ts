/**
 * Keyboard moves over the picker's icon grids, as pure functions of the section lengths. The
 * three browsing sections form one ring; the search results, shown instead of them, are a ring
 * of their own so that the highlight never lands on a hidden icon.
 */

export type IconSection = "frequentlyUsed" | "cabana" | "microsoft";
export type GridSection = IconSection | "results";

export const SECTION_CYCLE: readonly IconSection[] = ["frequentlyUsed", "cabana", "microsoft"];
export const ICONS_PER_ROW = 11;

export type GridMove = "right" | "left" | "down" | "up" | "jumpRight" | "jumpLeft";

export interface GridPosition {
  section: GridSection;
  index: number;
}

export type SectionLengths = Record<GridSection, number>;

const JUMP = 4;

/** The section after this one in the ring; the results (or anything else) lead to the first. */
export function getNextSection(section: string): IconSection {
  const at = SECTION_CYCLE.indexOf(section as IconSection);
  return at < 0 ? "frequentlyUsed" : SECTION_CYCLE[(at + 1) % SECTION_CYCLE.length]!;
}

/** The section before this one in the ring; the results (or anything else) lead to the first. */
export function getPreviousSection(section: string): IconSection {
  const at = SECTION_CYCLE.indexOf(section as IconSection);
  return at < 0 ? "frequentlyUsed" : SECTION_CYCLE[(at + SECTION_CYCLE.length - 1) % SECTION_CYCLE.length]!;
}

const clamp = (value: number, low: number, high: number) => Math.min(Math.max(value, low), high);

/** Where a move from `from` lands, or null when it ends in an empty section. */
export function moveInGrid(move: GridMove, from: GridPosition, lengths: SectionLengths): GridPosition | null {
  if (from.section === "results") return moveInResults(move, from.index, lengths.results);
  const { section, index: i } = from;
  const n = lengths[section];
  const inSection = (index: number): GridPosition => ({ section, index });
  const into = (target: IconSection, pick: (m: number) => number): GridPosition | null => {
    const m = lengths[target];
    return m > 0 ? { section: target, index: clamp(pick(m), 0, m - 1) } : null;
  };
  const next = getNextSection(section);
  const previous = getPreviousSection(section);
  switch (move) {
    case "right":
      return i + 1 < n ? inSection(i + 1) : into(next, () => 0);
    case "left":
      return i - 1 >= 0 ? inSection(i - 1) : into(previous, (m) => m - 1);
    case "down":
      return i + ICONS_PER_ROW < n ? inSection(i + ICONS_PER_ROW) : into(next, () => i % ICONS_PER_ROW);
    case "up":
      return i - ICONS_PER_ROW >= 0 ? inSection(i - ICONS_PER_ROW) : into(previous, (m) => m - (ICONS_PER_ROW - (i % ICONS_PER_ROW)));
    case "jumpRight":
      return i + JUMP < n ? inSection(i + JUMP) : into(next, () => 0);
    case "jumpLeft":
      return i - JUMP >= 0 ? inSection(i - JUMP) : into(previous, (m) => m - 1);
  }
}

/** Moves within the search results, wrapping inside them. */
function moveInResults(move: GridMove, i: number, n: number): GridPosition | null {
  if (n === 0) return null;
  const at = (index: number): GridPosition => ({ section: "results", index });
  const column = i % ICONS_PER_ROW;
  switch (move) {
    case "right":
      return at((i + 1) % n);
    case "left":
      return at((i - 1 + n) % n);
    case "down":
      return at(i + ICONS_PER_ROW < n ? i + ICONS_PER_ROW : column);
    case "up":
      return at(i - ICONS_PER_ROW >= 0 ? i - ICONS_PER_ROW : column + ICONS_PER_ROW * Math.floor((n - 1 - column) / ICONS_PER_ROW));
    case "jumpRight":
      return at(i + JUMP < n ? i + JUMP : 0);
    case "jumpLeft":
      return at(i - JUMP >= 0 ? i - JUMP : n - 1);
  }
}
