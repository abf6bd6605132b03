// Draws the entry page's two images into public/images: the text logo and the grain tile.
// Run with `node tools/draw-entry-images.mjs`; the output is committed.
import { writeFileSync } from "node:fs";
import { deflateSync } from "node:zlib";

const CRC_TABLE = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
const crc32 = (bytes) => {
  let c = 0xffffffff;
  for (const b of bytes) c = CRC_TABLE[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
};
function chunk(type, data) {
  const out = Buffer.alloc(12 + data.length);
  out.writeUInt32BE(data.length, 0);
  out.write(type, 4, "ascii");
  data.copy(out, 8);
  out.writeUInt32BE(crc32(out.subarray(4, 8 + data.length)), 8 + data.length);
  return out;
}
/** An RGBA PNG from a pixel function answering [r, g, b, a]. */
function png(width, height, pixel) {
  const raw = Buffer.alloc((width * 4 + 1) * height);
  for (let y = 0; y < height; y++) {
    const row = y * (width * 4 + 1);
    for (let x = 0; x < width; x++) Buffer.from(pixel(x, y)).copy(raw, row + 1 + x * 4);
  }
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header.set([8, 6, 0, 0, 0], 8);
  const signature = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
  return Buffer.concat([signature, chunk("IHDR", header), chunk("IDAT", deflateSync(raw, { level: 9 })), chunk("IEND", Buffer.alloc(0))]);
}

// 5 x 7 letters of the word mark.
const GLYPHS = {
  t: ["..#..", "..#..", "#####", "..#..", "..#..", "..#..", "...##"],
  e: [".....", ".....", ".###.", "#...#", "#####", "#....", ".####"],
  s: [".....", ".....", ".####", "#....", ".###.", "....#", "####."],
  i: ["..#..", ".....", ".##..", "..#..", "..#..", "..#..", ".###."],
  l: [".##..", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."],
};
const WORD = "tessil";
const SCALE = 8;
const MARK = 56;
const LOGO_W = 368;
const LOGO_H = 88;
const top = (LOGO_H - 7 * SCALE) / 2;
const textLeft = MARK + 24;
const green = [74, 222, 128, 255];
const white = [245, 245, 244, 255];
const clear = [0, 0, 0, 0];

function logoPixel(x, y) {
  const markTop = (LOGO_H - MARK) / 2;
  if (x < MARK && y >= markTop && y < markTop + MARK) {
    // A rounded green tile with a dark "t" cut out of it.
    const mx = x - MARK / 2 + 0.5;
    const my = y - markTop - MARK / 2 + 0.5;
    const r = 12;
    const cx = Math.max(Math.abs(mx) - (MARK / 2 - r), 0);
    const cy = Math.max(Math.abs(my) - (MARK / 2 - r), 0);
    if (cx * cx + cy * cy > r * r) return clear;
    const stem = Math.abs(mx) < 5 && my > -18 && my < 18;
    const bar = Math.abs(my + 8) < 4 && Math.abs(mx) < 15;
    return stem || bar ? [19, 19, 19, 255] : green;
  }
  const col = Math.floor((x - textLeft) / SCALE);
  const row = Math.floor((y - top) / SCALE);
  if (x < textLeft || row < 0 || row >= 7) return clear;
  const letter = WORD[Math.floor(col / 6)];
  const glyph = letter && GLYPHS[letter];
  return glyph && glyph[row][col % 6] === "#" ? white : clear;
}

// A small deterministic noise generator, so that redrawing gives the same file.
let seed = 0x2f6b1c;
const random = () => {
  seed = (seed * 1103515245 + 12345) & 0x7fffffff;
  return seed / 0x7fffffff;
};
const grainPixel = () => {
  const v = Math.round(random() * 255);
  return [v, v, v, Math.round(4 + random() * 14)];
};

writeFileSync(new URL("../public/images/tessil-logo-text-large.png", import.meta.url), png(LOGO_W, LOGO_H, logoPixel));
writeFileSync(new URL("../public/images/grain-bg-9x.png", import.meta.url), png(200, 200, grainPixel));
