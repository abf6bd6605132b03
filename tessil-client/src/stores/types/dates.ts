/**
 * A date field holds a date when local code has just written it and the date's JSON text
 * after a restore or a load; read it only through `toEpochMs` (utils/helpers/dates).
 */
export type DateLike = Date | string;
