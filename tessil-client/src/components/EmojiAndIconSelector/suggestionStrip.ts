import type { SuggestedIcon } from "../../utils/constants";

/** The entry a suggestion strip reports; callers read `iconType`, `icon` and `color`. */
export type ExtendedEmojiDataType = SuggestedIcon;

export const STRIP_LENGTH = 7;
const STRIP_JUMP = 5;

/** A number in [0, 1), as `Math.random` gives. */
export type RandomSource = () => number;

/**
 * The strip's entries: the list's first, then distinct others drawn at random from the rest
 * (a partial shuffle, so no entry repeats); the whole list when it is shorter than the strip.
 */
export function drawSuggestions<T>(list: readonly T[], random: RandomSource = Math.random): T[] {
  if (list.length === 0) return [];
  const rest = list.slice(1);
  const count = Math.min(STRIP_LENGTH - 1, rest.length);
  for (let i = 0; i < count; i++) {
    const pick = i + Math.floor(random() * (rest.length - i));
    [rest[i], rest[pick]] = [rest[pick]!, rest[i]!];
  }
  return [list[0]!, ...rest.slice(0, count)];
}

export type StripMove = "right" | "left" | "jumpRight" | "jumpLeft";

/** The index a move from entry i of n lands on. */
export function moveInStrip(move: StripMove, i: number, n: number): number {
  switch (move) {
    case "right":
      return (i + 1) % n;
    case "left":
      return (i - 1 + n) % n;
    case "jumpRight":
      return i + STRIP_JUMP < n ? i + STRIP_JUMP : 0;
    case "jumpLeft":
      return i - STRIP_JUMP >= 0 ? i - STRIP_JUMP : 0;
  }
}
