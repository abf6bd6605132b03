import type { DateLike } from "../../stores/types";

/**
 * Epoch milliseconds of a date field, which is a date or its JSON text after a restore or a
 * load. Compare dates only through this; an unreadable or absent value gives NaN.
 */
export function toEpochMs(value: DateLike | null | undefined): number {
  if (value instanceof Date) return value.getTime();
  return typeof value === "string" ? Date.parse(value) : Number.NaN;
}
