/** What started a pass, as far as the syncing overlay needs it. */
export const TRIGGERS = {
  NETWORK: "network",
  LOAD: "load",
  VISIBILITY: "visibility",
  INTERVAL: "interval",
  MANUAL: "manual",
  NONE: "",
} as const;
export type Trigger = (typeof TRIGGERS)[keyof typeof TRIGGERS];

export const EVENTS = {
  PREPARECOMPARISON: "PREPARECOMPARISON",
  COMPAREMAPS: "COMPAREMAPS",
  LOADMAP: "LOADMAP",
  SAVEMAP: "SAVEMAP",
  MERGEMAPS: "MERGEMAPS",
  IDLE: "IDLE",
  ERROR: "ERROR",
  RETRYCOMPAREMAPS: "RETRYCOMPAREMAPS",
  RETRYLOADMAPS: "RETRYLOADMAPS",
  RETRYSAVEMAPS: "RETRYSAVEMAPS",
  RETRYMERGEMAPS: "RETRYMERGEMAPS",
} as const;

/** The name of the step that sent an `IDLE` or `ERROR`. */
export type StepName = "PREPARECOMPARISON" | "COMPAREMAPS" | "LOADMAP" | "SAVEMAP" | "MERGEMAPS";
export type Decision = "IDLE" | "SAVEMAP" | "LOADMAP" | "MERGEMAPS";

export type SyncEvent =
  | { type: "PREPARECOMPARISON"; trigger: Trigger }
  | { type: "COMPAREMAPS" }
  | { type: "LOADMAP" }
  | { type: "SAVEMAP" }
  | { type: "MERGEMAPS" }
  | { type: "IDLE"; prev?: StepName }
  | { type: "ERROR"; prev: StepName; retry: boolean }
  | { type: "RETRYCOMPAREMAPS" }
  | { type: "RETRYLOADMAPS" }
  | { type: "RETRYSAVEMAPS" }
  | { type: "RETRYMERGEMAPS" };

export const RETRY_EVENT_OF: Partial<Record<StepName, SyncEvent["type"]>> = {
  COMPAREMAPS: "RETRYCOMPAREMAPS",
  LOADMAP: "RETRYLOADMAPS",
  SAVEMAP: "RETRYSAVEMAPS",
  MERGEMAPS: "RETRYMERGEMAPS",
};
