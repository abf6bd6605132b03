import { AppError } from "../errors/AppError";

export const MAX_JSON_DEPTH = 128;

/** The deepest bracket nesting of a JSON text, counting only brackets outside strings. */
export function jsonNestingDepth(text: string): number {
  let depth = 0;
  let deepest = 0;
  let inString = false;
  for (let i = 0; i < text.length; i++) {
    const c = text.charCodeAt(i);
    if (inString) {
      if (c === 92 /* \ */) i++;
      else if (c === 34 /* " */) inString = false;
    } else if (c === 34) {
      inString = true;
    } else if (c === 123 /* { */ || c === 91 /* [ */) {
      if (++depth > deepest) deepest = depth;
    } else if (c === 125 /* } */ || c === 93 /* ] */) {
      depth--;
    }
  }
  return deepest;
}

/**
 * JSON text from outside (stored records, links, answers) parsed with nesting capped at
 * `MAX_JSON_DEPTH`: undefined when the text is not JSON or nests deeper, so a hostile text
 * can neither overflow the parser's stack nor pass for a value.
 */
export function parseCappedJson(text: string): unknown {
  if (jsonNestingDepth(text) > MAX_JSON_DEPTH) return undefined;
  try {
    return JSON.parse(text) as unknown;
  } catch {
    return undefined;
  }
}

/**
 * Parses a service answer. Text that is not JSON (an HTML error page) stays text, so the
 * status decides the error; answers nested too deep are refused before parsing.
 */
export function parseServiceAnswer(data: unknown): unknown {
  if (typeof data !== "string" || data.trim() === "") return data;
  if (jsonNestingDepth(data) > MAX_JSON_DEPTH) {
    throw new AppError(`The service's answer is nested deeper than ${MAX_JSON_DEPTH} levels`, {
      context: "Response parsing",
      errorType: "UNEXPECTED_ERROR",
    });
  }
  try {
    return JSON.parse(data);
  } catch {
    return data;
  }
}
