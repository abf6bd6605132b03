export type FontColor = "#000000" | "#ffffff";

/** Reads a colour name through the page's own style computation (needs a document). */
function resolveNamedColor(name: string): [number, number, number] | undefined {
  if (typeof document === "undefined" || !document.body) return undefined;
  const probe = document.createElement("span");
  probe.style.display = "none";
  probe.style.color = name;
  document.body.appendChild(probe);
  const computed = getComputedStyle(probe).color;
  probe.remove();
  const numbers = computed.match(/\d+(\.\d+)?/g);
  if (!numbers || numbers.length < 3) return undefined;
  return [Number(numbers[0]), Number(numbers[1]), Number(numbers[2])];
}

/** Red, green and blue of a colour text: rgb() numbers, #rgb doubled, #rrggbb (an opacity pair ignored), or a name. */
export function colorChannels(color: string): [number, number, number] {
  if (color.startsWith("rgb")) {
    const numbers = color.match(/\d+/g) ?? [];
    return [Number(numbers[0] ?? 0), Number(numbers[1] ?? 0), Number(numbers[2] ?? 0)];
  }
  if (color.startsWith("#")) {
    let hex = color.slice(1);
    if (hex.length === 3) hex = [...hex].map((digit) => digit + digit).join("");
    return [parseInt(hex.slice(0, 2), 16) || 0, parseInt(hex.slice(2, 4), 16) || 0, parseInt(hex.slice(4, 6), 16) || 0];
  }
  return resolveNamedColor(color) ?? [0, 0, 0];
}

/** Black text on light colours, white on dark ones; nothing for no colour. */
export function getOptimalFontColor(color: string | null | undefined): FontColor | undefined {
  if (!color) return undefined;
  const [red, green, blue] = colorChannels(color.trim());
  const brightness = (299 * red + 587 * green + 114 * blue) / 1000;
  return brightness > 128 ? "#000000" : "#ffffff";
}
