/**
 * JSON text from outside, parsed with its nesting capped: the text is scanned once, without
 * recursion, before the parser sees it, so a deeply nested text is refused cheaply.
 */
export const JSON_NESTING_CAP = 128;

/** Throws on text that is not JSON or nests deeper than `cap` arrays and objects. */
export function parseCappedJson(text: string, cap = JSON_NESTING_CAP): unknown {
  let depth = 0;
  let inString = false;
  for (let i = 0; i < text.length; i++) {
    const c = text[i];
    if (inString) {
      if (c === "\\") i++;
      else if (c === '"') inString = false;
    } else if (c === '"') inString = true;
    else if (c === "{" || c === "[") {
      if (++depth > cap) throw new SyntaxError(`JSON nests deeper than ${cap} levels`);
    } else if (c === "}" || c === "]") depth--;
  }
  return JSON.parse(text);
}
