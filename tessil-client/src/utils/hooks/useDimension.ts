import { useEffect, useState } from "react";

export interface Dimension {
  height: number;
  width: number;
}

/** The window's size: 0 × 0 until measured, then updated on every resize. */
export function useDimension(): Dimension {
  const [dimension, setDimension] = useState<Dimension>({ height: 0, width: 0 });
  useEffect(() => {
    const measure = () => setDimension({ height: window.innerHeight, width: window.innerWidth });
    measure();
    window.addEventListener("resize", measure);
    return () => window.removeEventListener("resize", measure);
  }, []);
  return dimension;
}
