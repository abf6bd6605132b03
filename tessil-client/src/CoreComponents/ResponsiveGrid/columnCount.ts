/** Columns that fit: floor((width + gap) / (item + gap)), never fewer than one. */
export function columnCount(containerWidth: number, itemWidth: number, gap: number): number {
  if (!(itemWidth > 0) || !(containerWidth > 0)) return 1;
  const count = Math.floor((containerWidth + gap) / (itemWidth + gap));
  return Number.isFinite(count) && count >= 1 ? count : 1;
}
