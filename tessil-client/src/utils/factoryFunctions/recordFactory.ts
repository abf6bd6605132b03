/**
 * Wraps a record maker so that it can be called with or without `new` and always yields a
 * plain record (a constructor that returns an object yields that object), which copies,
 * JSON and the stores treat like any other data.
 */
export function recordFactory<A extends unknown[], R extends object>(
  make: (...args: A) => R,
): { new (...args: A): R; (...args: A): R } {
  return function (...args: A): R {
    return make(...args);
  } as unknown as { new (...args: A): R; (...args: A): R };
}
