import type { DownloadEvent } from "../host";

export type UpdatePhase = "idle" | "checking" | "downloading" | "installing" | "restart-ready" | "error";

/** The card's progress record. */
export interface DownloadProgress {
  /** Bytes received so far. */
  downloaded: number;
  /** Bytes the download announced; 0 when unknown. */
  contentLength: number;
  /** Whole percent, 0 to 100. */
  percentage: number;
  phase: UpdatePhase;
}

export const INITIAL_PROGRESS: DownloadProgress = { downloaded: 0, contentLength: 0, percentage: 0, phase: "idle" };

/** The text of each phase: under the title, in the progress row and on the main button. */
export const PHASE_TEXT: Record<UpdatePhase, string> = {
  idle: "Ready to update",
  checking: "Checking for updates...",
  downloading: "Downloading update...",
  installing: "Installing update...",
  "restart-ready": "Update complete! Restarting...",
  error: "Update failed",
};

/** While updating the card cannot be closed and its buttons are disabled. */
export const isUpdating = (phase: UpdatePhase) =>
  phase === "checking" || phase === "downloading" || phase === "installing" || phase === "restart-ready";

const isByteCount = (value: unknown): value is number => typeof value === "number" && Number.isFinite(value) && value >= 0;

/**
 * The progress after one event of the download channel. The host sends `Started`, then
 * `Progress` per chunk, then `Finished`; events out of order, with a count that is not a
 * byte count, or of an unknown name change nothing they cannot, so the bar never leaves 0..100.
 */
export function applyDownloadEvent(progress: DownloadProgress, message: DownloadEvent | unknown): DownloadProgress {
  const { event, data } = (message ?? {}) as { event?: unknown; data?: Record<string, unknown> };
  switch (event) {
    case "Started": {
      const announced = data?.contentLength;
      return { ...progress, contentLength: isByteCount(announced) ? announced : 0, phase: "downloading" };
    }
    case "Progress": {
      const chunk = data?.chunkLength;
      if (!isByteCount(chunk)) return progress;
      const downloaded = progress.downloaded + chunk;
      const percentage = progress.contentLength > 0 ? Math.min(100, Math.round((downloaded / progress.contentLength) * 100)) : 0;
      return { ...progress, downloaded, percentage, phase: "downloading" };
    }
    case "Finished":
      return { ...progress, percentage: 100, phase: "installing" };
    default:
      return progress;
  }
}

/** Bytes as megabytes with one decimal, as the card shows sizes. */
export const megabytes = (bytes: number) => `${(bytes / 1024 / 1024).toFixed(1)} MB`;
