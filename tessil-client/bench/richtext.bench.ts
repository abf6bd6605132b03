import { bench, describe } from "vitest";
import { checkIfTextIsUrl, normaliseAndParseText } from "../src/CoreComponents/SlateEditor/slateUtils";

// Pasted keys and hashes are ordinary input: a backtracking scan of them goes quadratic.
const TOKENS: [string, string][] = [
  ["letters", "a".repeat(100_000)],
  ["hyphenated", "a-".repeat(50_000)],
  ["dotted digits", "1.".repeat(50_000)],
];

const PASTE = Array.from({ length: 10_000 }, (_, i) => `note ${i}: see https://www.example.org/docs/${i} or docs${i}.example.com`).join("\n");

describe("address test on 100 000-character tokens", () => {
  for (const [name, token] of TOKENS) {
    bench(`checkIfTextIsUrl, ${name} (target < 20 ms)`, () => {
      checkIfTextIsUrl(token);
    });
  }
});

describe("paste parser", () => {
  bench("normaliseAndParseText of a 10 000-line paste, addresses in every line (target < 200 ms)", () => {
    normaliseAndParseText(PASTE);
  });
});
