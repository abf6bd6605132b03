/**
 * True when the page runs inside the desktop host, which puts `__TESSIL_INTERNALS__` on the
 * top frame's window before any script runs. Read once, when the package loads.
 */
export const RUNNING_IN_HOST: boolean =
  typeof window !== "undefined" &&
  typeof (window as { __TESSIL_INTERNALS__?: unknown }).__TESSIL_INTERNALS__ === "object" &&
  (window as { __TESSIL_INTERNALS__?: unknown }).__TESSIL_INTERNALS__ !== null;
