/** The monthly record of the daily-notes and tasks maps in quick access, persisted (last write wins). */
import { storeStatus } from "./mapDocument";
import { createPersistedFields } from "./persistedFields";

export interface MonthlyMapEntry {
  /** The month abbreviation the entry belongs to; "" at first. */
  month: string;
  emoji: string | null;
  /** Whether the month's map exists. */
  isCreated: boolean;
}

export interface DailyNotesAndTaskItems {
  currentDailyNotes: MonthlyMapEntry;
  currentTasks: MonthlyMapEntry;
}

export interface DailyNotesAndTaskState {
  /** 0 to 11: the local month when the record was made, later the month last seen. */
  currentMonth: number;
  items: DailyNotesAndTaskItems;
}

const isEntry = (value: unknown): value is MonthlyMapEntry => {
  if (typeof value !== "object" || value === null) return false;
  const entry = value as Record<string, unknown>;
  return typeof entry.month === "string" && (entry.emoji === null || typeof entry.emoji === "string") && typeof entry.isCreated === "boolean";
};
const emptyEntry = (): MonthlyMapEntry => ({ month: "", emoji: null, isCreated: false });

const persisted = createPersistedFields<DailyNotesAndTaskState>({
  name: "dailyNotesAndTaskStateStore",
  dbName: "dailyNotesAndTaskStateDB",
  fields: {
    currentMonth: {
      initial: () => new Date().getMonth(),
      valid: (value): value is number => Number.isInteger(value) && (value as number) >= 0 && (value as number) <= 11,
    },
    items: {
      initial: () => ({ currentDailyNotes: emptyEntry(), currentTasks: emptyEntry() }),
      valid: (value): value is DailyNotesAndTaskItems =>
        typeof value === "object" && value !== null && isEntry((value as DailyNotesAndTaskItems).currentDailyNotes) && isEntry((value as DailyNotesAndTaskItems).currentTasks),
    },
  },
});

export const dailyNotesAndTaskStateStore = persisted.store;
export const dailyNotesAndTaskReady = persisted.ready.then(() => {
  storeStatus.dailyNotesAndTaskReady = true;
});

export const setCurrentMonth = (month: number) => persisted.set("currentMonth", month);
export const setDailyNotesAndTaskItems = (items: DailyNotesAndTaskItems) => persisted.set("items", items);
