import type { Db } from "./db.js";
import type { Outbox } from "./accounts/outbox.js";

export interface Clock {
  now(): Date;
}

export const systemClock: Clock = { now: () => new Date() };

export const DEFAULT_ACCESS_TTL_SECONDS = 900;
export const DEFAULT_REFRESH_TTL_SECONDS = 30 * 24 * 3600;

/** What every route module is handed: storage, time, token lifetimes and where mails go. */
export interface ServiceContext {
  db: Db;
  clock: Clock;
  accessTtlSeconds: number;
  refreshTtlSeconds: number;
  outbox: Outbox;
  /** Folder of the update manifest and packages, if any. */
  updates?: string;
}

/** Dates go out as ISO text with milliseconds and "Z". */
export const isoText = (date: Date): string => date.toISOString();

/** The ISO text of a value that reads as a valid date, else undefined. */
export function validDateText(value: unknown): string | undefined {
  if (typeof value !== "string" && typeof value !== "number") return undefined;
  const date = new Date(value);
  return Number.isNaN(date.getTime()) ? undefined : date.toISOString();
}
