export const MIN_SCALE = 0.1;

/** The wrapper's scale: with dynamic scaling it shrinks as the window narrows, within [0.1, scale]. */
export function wrapperScale(options: { scale: number; dynamicScaling: boolean; scaleStep: number; windowWidth: number; contentWidth: number }): number {
  const { scale, dynamicScaling, scaleStep, windowWidth, contentWidth } = options;
  if (!dynamicScaling) return scale;
  const raw = 1 + (windowWidth - contentWidth) * scaleStep;
  if (!Number.isFinite(raw)) return scale;
  return Math.min(scale, Math.max(MIN_SCALE, raw));
}
