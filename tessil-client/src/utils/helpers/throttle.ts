export interface Throttled<A extends unknown[]> {
  (...args: A): void;
  /** Runs a queued call now, if one is waiting. */
  flush(): void;
  /** Drops a queued call. */
  cancel(): void;
}

/**
 * Trailing-edge throttle: the first call arms a timer of `wait` ms, later calls only replace
 * the remembered arguments, and when the timer fires `fn` runs once with the last ones.
 * `fn` never runs at the time of a call.
 */
export function throttle<A extends unknown[]>(fn: (...args: A) => void, wait: number): Throttled<A> {
  let timer: ReturnType<typeof setTimeout> | undefined;
  let lastArgs: A | undefined;

  const run = () => {
    timer = undefined;
    const args = lastArgs;
    lastArgs = undefined;
    if (args) fn(...args);
  };

  const throttled = (...args: A) => {
    lastArgs = args;
    timer ??= setTimeout(run, wait);
  };
  throttled.flush = () => {
    if (timer === undefined) return;
    clearTimeout(timer);
    run();
  };
  throttled.cancel = () => {
    if (timer !== undefined) clearTimeout(timer);
    timer = undefined;
    lastArgs = undefined;
  };
  return throttled;
}
