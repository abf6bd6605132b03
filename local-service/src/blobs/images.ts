import { badRequest } from "../http/errors.js";

export interface ImageType {
  contentType: string;
  extension: string;
}

const startsWith = (bytes: Buffer, prefix: readonly number[], at = 0) => prefix.every((b, i) => bytes[at + i] === b);
const ascii = (text: string) => [...text].map((c) => c.charCodeAt(0));

/** The image type read from its first bytes; only formats a browser shows without running code. */
export function sniffImage(bytes: Buffer): ImageType | undefined {
  if (startsWith(bytes, [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a])) return { contentType: "image/png", extension: "png" };
  if (startsWith(bytes, [0xff, 0xd8, 0xff])) return { contentType: "image/jpeg", extension: "jpg" };
  if (startsWith(bytes, ascii("GIF87a")) || startsWith(bytes, ascii("GIF89a"))) return { contentType: "image/gif", extension: "gif" };
  if (startsWith(bytes, ascii("RIFF")) && startsWith(bytes, ascii("WEBP"), 8)) return { contentType: "image/webp", extension: "webp" };
  return undefined;
}

/**
 * Decodes strict Base64 (line breaks allowed); Node's own decoder would skip bad characters
 * silently. Checked by scanning, not by one pattern over the whole text, which overflows the
 * stack on images of tens of megabytes.
 */
export function decodeBase64(text: string): Buffer {
  const compact = text.replace(/[\r\n]/g, "");
  const padding = compact.indexOf("=");
  const valid =
    compact.length > 0 &&
    compact.length % 4 === 0 &&
    !/[^A-Za-z0-9+/=]/.test(compact) &&
    (padding === -1 || padding >= compact.length - 2) &&
    (padding === -1 || compact.endsWith("="));
  if (!valid) throw badRequest("base64Data is not valid Base64");
  return Buffer.from(compact, "base64");
}
