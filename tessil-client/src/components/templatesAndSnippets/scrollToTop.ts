/** How long the list takes to scroll back to its top when snippet creation starts. */
export const SCROLL_TO_TOP_MS = 500;

/** The scroll offset at the elapsed fraction `t` (0 to 1) of the way back to the top. */
export const easedOffset = (start: number, t: number) => start * (1 - Math.min(1, Math.max(0, t))) ** 3;

/** The nearest ancestor (or the element itself) that scrolls vertically. */
export function scrollParentOf(element: HTMLElement | null): HTMLElement | null {
  for (let node = element; node; node = node.parentElement) {
    const { overflowY } = getComputedStyle(node);
    if (overflowY === "auto" || overflowY === "scroll") return node;
  }
  return null;
}

/** Scrolls the element to its top over `duration`, one step per display frame; returns a stop. */
export function animateScrollToTop(element: HTMLElement, duration = SCROLL_TO_TOP_MS): () => void {
  const start = element.scrollTop;
  if (start <= 0) return () => undefined;
  const began = performance.now();
  let frame = 0;
  const step = (now: number) => {
    const t = (now - began) / duration;
    element.scrollTop = easedOffset(start, t);
    if (t < 1) frame = requestAnimationFrame(step);
  };
  frame = requestAnimationFrame(step);
  return () => cancelAnimationFrame(frame);
}
