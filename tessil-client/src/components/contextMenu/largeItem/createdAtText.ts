import { format, isValid, parseISO } from "date-fns";

/**
 * A card's creation date as the menu shows it, day.month.year without leading zeros in local
 * time. A missing or unreadable date counts as today's; this never throws.
 */
export function createdAtText(createdAt: unknown, now: Date = new Date()): string {
  const parsed = typeof createdAt === "string" ? parseISO(createdAt) : createdAt instanceof Date ? createdAt : undefined;
  return format(parsed && isValid(parsed) ? parsed : now, "d.M.yyyy");
}
