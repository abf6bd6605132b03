/**
 * The avatar's initials: the first characters of the first two words of a name, or the first
 * character of its only word; words are the non-empty runs between blanks. Characters are
 * whole code points, so an emoji stays one piece.
 */
export function initials(name: string | null | undefined): string {
  const words = (name ?? "").split(/\s+/).filter(Boolean);
  const first = (word: string) => Array.from(word)[0] ?? "";
  return words.slice(0, 2).map(first).join("");
}
