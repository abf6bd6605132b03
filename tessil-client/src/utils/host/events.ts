import type { PageEventName, PageEvents } from "./contract";

/** Listens for a page event raised by the host; returns the function that stops listening. */
export function onPageEvent<E extends PageEventName>(
  name: E,
  handler: (detail: PageEvents[E]) => void,
): () => void {
  const listener = (event: Event) => handler((event as CustomEvent<PageEvents[E]>).detail);
  window.addEventListener(name, listener);
  return () => window.removeEventListener(name, listener);
}
