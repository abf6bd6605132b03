/**
 * The viewport's 2D matrix: a = d = zoom, b = c = 0, (e, f) the translation in window
 * pixels; a world point p is drawn at (e + z·p.x, f + z·p.y). Parsed from its CSS text.
 */
export interface Matrix2D {
  a: number;
  b: number;
  c: number;
  d: number;
  e: number;
  f: number;
}

export const IDENTITY: Readonly<Matrix2D> = { a: 1, b: 0, c: 0, d: 1, e: 0, f: 0 };

const NUMBER = String.raw`\s*(-?(?:\d+\.?\d*|\.\d+)(?:e[-+]?\d+)?)\s*`;
const MATRIX_TEXT = new RegExp(`^\\s*matrix\\(${Array(6).fill(NUMBER).join(",")}\\)\\s*$`, "i");

function parseText(text: string): Matrix2D | undefined {
  // The page's own parser reads every CSS transform form; the fallback reads the
  // "matrix(a, b, c, d, e, f)" text the map stores.
  if (typeof DOMMatrix === "function") {
    try {
      const { a, b, c, d, e, f } = new DOMMatrix(text);
      return { a, b, c, d, e, f };
    } catch {
      return undefined;
    }
  }
  const match = MATRIX_TEXT.exec(text);
  if (!match) return undefined;
  const [a, b, c, d, e, f] = match.slice(1).map(Number) as [number, number, number, number, number, number];
  return { a, b, c, d, e, f };
}

const determinant = (m: Matrix2D) => m.a * m.d - m.b * m.c;

/** The matrix of a transform text, or undefined when it is unreadable or not invertible (a zoom of 0). */
export function readMatrix(text: string): Matrix2D | undefined {
  const m = parseText(text);
  return m && Object.values(m).every(Number.isFinite) && determinant(m) !== 0 ? m : undefined;
}

/**
 * The matrix of a transform text. Text that is missing, unreadable or not invertible gives
 * the identity: zoom 1 and no translation, never NaN.
 */
export function parseMatrix(text: string | null | undefined): Matrix2D {
  return (text ? readMatrix(text) : undefined) ?? { ...IDENTITY };
}

export function invertMatrix(m: Matrix2D): Matrix2D {
  const det = determinant(m);
  return {
    a: m.d / det,
    b: -m.b / det,
    c: -m.c / det,
    d: m.a / det,
    e: (m.c * m.f - m.d * m.e) / det,
    f: (m.b * m.e - m.a * m.f) / det,
  };
}

export const applyMatrix = (m: Matrix2D, x: number, y: number) => ({
  x: m.a * x + m.c * y + m.e,
  y: m.b * x + m.d * y + m.f,
});

export const matrixText = (m: Matrix2D): string => `matrix(${m.a}, ${m.b}, ${m.c}, ${m.d}, ${m.e}, ${m.f})`;
