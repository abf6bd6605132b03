/**
 * Stand-ins for functions that another module registers at start-up (see `app/wiring`).
 * A stand-in that runs means a registration is missing: in development and tests it says
 * so, once per name, instead of silently doing nothing.
 */
const announce = import.meta.env.DEV || import.meta.env.MODE === "test";
const announced = new Set<string>();

/** Warns, once per name, that `name` ran on its stand-in. */
export function warnFallback(name: string): void {
  if (!announce || announced.has(name)) return;
  announced.add(name);
  console.warn(`${name} is not registered: its stand-in ran instead (app/wiring registers it)`);
}

/** Wraps a stand-in so that running it warns. */
export function fallback<A extends unknown[], R>(name: string, standIn: (...args: A) => R): (...args: A) => R {
  return (...args) => {
    warnFallback(name);
    return standIn(...args);
  };
}
