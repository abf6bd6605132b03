/** Colour texts with an opacity pair, as the theme's colour fields show and edit them. */
import { colorChannels } from "./getOptimalFontColor";

const hexPair = (value: number) => Math.max(0, Math.min(255, Math.round(value))).toString(16).padStart(2, "0").toUpperCase();

/** The colour as "#RRGGBB", read as the brightness rule reads it (#rgb doubled, rgb() numbers, names). */
export function toHexRgb(color: string): string {
  return `#${colorChannels(color.trim()).map(hexPair).join("")}`;
}

/** The opacity a colour shows, in percent: an eight-digit hex colour's last pair, any other colour 100. */
export function opacityPercentOf(color: string): number {
  const match = /^#[0-9a-f]{6}([0-9a-f]{2})$/i.exec(color.trim());
  return match ? Math.round((parseInt(match[1]!, 16) * 100) / 255) : 100;
}

/** The percentage typed in the opacity box: digits only, empty as 0, above 100 as 100. */
export function typedOpacityPercent(typed: string): number {
  const digits = typed.replace(/\D/g, "");
  return digits === "" ? 0 : Math.min(100, Number(digits));
}

/** The colour with the given opacity: "#RRGGBB" and the opacity as a hex pair, upper case. */
export function withOpacityPercent(color: string, percent: number): string {
  return `${toHexRgb(color)}${hexPair((percent * 255) / 100)}`;
}
