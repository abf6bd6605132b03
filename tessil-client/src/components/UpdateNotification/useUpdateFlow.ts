import { useCallback, useEffect, useRef, useState } from "react";
import { checkForUpdate, downloadAndInstallUpdate, RUNNING_IN_HOST } from "../../utils/host";
import { readUpdateAnswer } from "../../utils/updates/checkForUpdatesOnStartup";
import { applyDownloadEvent, INITIAL_PROGRESS, type DownloadProgress } from "../../utils/updates/downloadProgress";
import {
  isPermissionRefusal,
  RESTART_GAVE_UP,
  RESTART_PERMISSION_DENIED,
  restartRetryText,
  updateFailureText,
} from "../../utils/updates/failures";
import { attemptRestart } from "../../utils/updates/restart";

export const RESTART_DELAY_MS = 1000;
export const RESTART_RETRY_MS = 2000;
const MAX_RESTART_ATTEMPTS = 3;

export interface UpdateFlow {
  progress: DownloadProgress;
  error: string | null;
  /** Failed restart attempts since the last install. */
  restartAttempts: number;
  handleUpdate: () => Promise<void>;
  handleRestart: () => Promise<void>;
  /** Hides the card through `onClose`, except while downloading or installing. */
  handleClose: () => void;
}

/**
 * The update card's state machine: check again, download and install with progress, then
 * restart with bounded retries. Its state outlives hiding the card; its timers end with it.
 */
export function useUpdateFlow(onClose: () => void): UpdateFlow {
  const [progress, setProgress] = useState<DownloadProgress>(INITIAL_PROGRESS);
  const [error, setError] = useState<string | null>(null);
  const [restartAttempts, setRestartAttempts] = useState(0);
  // Read by timers and async steps, which must see the latest values, not a render's.
  const attempts = useRef(0);
  const timer = useRef<ReturnType<typeof setTimeout>>(undefined);
  const frame = useRef(0);
  const mounted = useRef(true);

  useEffect(() => {
    mounted.current = true;
    return () => {
      mounted.current = false;
      clearTimeout(timer.current);
      cancelAnimationFrame(frame.current);
    };
  }, []);

  const later = useCallback((ms: number, step: () => void) => {
    clearTimeout(timer.current);
    timer.current = setTimeout(step, ms);
  }, []);

  const handleRestart = useCallback(async () => {
    setError(null);
    const attempt = await attemptRestart();
    if (attempt.restarted || !mounted.current) return;
    const n = ++attempts.current;
    setRestartAttempts(n);
    if (attempt.failures.some(isPermissionRefusal)) {
      setError(RESTART_PERMISSION_DENIED);
    } else if (n < MAX_RESTART_ATTEMPTS) {
      setError(restartRetryText(n));
      later(RESTART_RETRY_MS, () => void handleRestart());
    } else {
      setError(RESTART_GAVE_UP);
    }
  }, [later]);

  const handleUpdate = useCallback(async () => {
    if (!RUNNING_IN_HOST) return;
    setError(null);
    attempts.current = 0;
    setRestartAttempts(0);
    setProgress((p) => ({ ...p, phase: "checking" }));
    try {
      // The update of this second check is the one installed, not the start-up event's.
      const found = readUpdateAnswer(await checkForUpdate());
      if (!found) {
        setError("No update available");
        setProgress((p) => ({ ...p, phase: "error" }));
        return;
      }
      // The host sends about one event per 64 KiB: the card takes them all but shows them at
      // most once per frame.
      let current: DownloadProgress = { ...INITIAL_PROGRESS, phase: "downloading" };
      setProgress(current);
      const showNow = () => {
        cancelAnimationFrame(frame.current);
        frame.current = 0;
        setProgress(current);
      };
      try {
        await downloadAndInstallUpdate(found.rid, (event) => {
          const before = current.phase;
          current = applyDownloadEvent(current, event);
          if (current.phase !== before) showNow();
          else if (!frame.current) frame.current = requestAnimationFrame(showNow);
        });
      } finally {
        showNow();
      }
      setProgress((p) => ({ ...p, phase: "restart-ready" }));
      // A card that is gone (its window's root layout unmounted) restarts nothing.
      if (mounted.current) later(RESTART_DELAY_MS, () => void handleRestart());
    } catch (failure) {
      console.error("Update failed:", failure);
      setError(updateFailureText(failure));
      setProgress((p) => ({ ...p, phase: "error" }));
    }
  }, [handleRestart, later]);

  const { phase } = progress;
  const handleClose = useCallback(() => {
    if (phase === "downloading" || phase === "installing") return;
    onClose();
  }, [onClose, phase]);

  return { progress, error, restartAttempts, handleUpdate, handleRestart, handleClose };
}
