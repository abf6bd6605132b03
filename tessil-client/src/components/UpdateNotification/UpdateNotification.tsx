import { AlertCircle, Download, RefreshCw, Sparkles, X } from "lucide-react";
import { AnimatePresence, motion, type Transition } from "motion/react";
import { Button } from "../../ShadcnComponents/button";
import type { UpdateInfo } from "../../utils/updates/checkForUpdatesOnStartup";
import { isUpdating, megabytes, PHASE_TEXT, type UpdatePhase } from "../../utils/updates/downloadProgress";
import { useUpdateFlow } from "./useUpdateFlow";
import "./UpdateNotification.css";

export interface UpdateNotificationProps {
  updateInfo: UpdateInfo | null;
  isVisible?: boolean;
  onClose: () => void;
}

/** Enter and leave: a spring from 80 % scale, 20 px lower and transparent. */
export const CARD_SPRING: Transition = { type: "spring", duration: 0.4, stiffness: 300, damping: 30 };
const HIDDEN = { opacity: 0, scale: 0.8, y: 20 };
const SHOWN = { opacity: 1, scale: 1, y: 0 };
const GLOW = { opacity: [0.35, 0.6, 0.35], scale: [1, 1.03, 1] };
const GLOW_PULSE: Transition = { duration: 3, repeat: Infinity, ease: "easeInOut" };

function PhaseIcon({ phase }: { phase: UpdatePhase }) {
  if (phase === "idle") return <Download className="h-4 w-4" aria-hidden />;
  if (phase === "error") return <AlertCircle className="h-4 w-4" data-testid="update-phase-alert" aria-hidden />;
  return <RefreshCw className="update-card-spin h-4 w-4" aria-hidden />;
}

/**
 * The card that offers a found update, shows the download and install, and restarts the
 * application. The root layout keeps it mounted and only shows or hides it, so its state
 * survives a close.
 */
export function UpdateNotification({ updateInfo, isVisible = false, onClose }: UpdateNotificationProps) {
  const { progress, error, handleUpdate, handleClose } = useUpdateFlow(onClose);
  const { phase } = progress;
  const updating = isUpdating(phase);
  const manualRestart = phase === "restart-ready" && error !== null && error.includes("manually");

  return (
    <AnimatePresence>
      {isVisible && updateInfo && (
        <motion.section
          key="update-card"
          className="update-card"
          data-testid="update-notification"
          data-phase={phase}
          aria-label="Update Available"
          initial={HIDDEN}
          animate={SHOWN}
          exit={HIDDEN}
          transition={CARD_SPRING}
        >
          <motion.div className="update-card-glow" animate={GLOW} transition={GLOW_PULSE} aria-hidden />
          <div className="update-card-body" data-testid="update-card-body">
            <header className="flex items-start gap-3">
              <span className={`update-card-dot mt-1.5${phase === "checking" ? " is-checking" : ""}`} data-testid="update-status-dot" />
              <div className="min-w-0 flex-1">
                <h2 className="flex items-center gap-2 text-base font-semibold">
                  Update Available
                  <Sparkles className="h-4 w-4 text-yellow-400" data-testid="update-sparkles" aria-hidden />
                </h2>
                <p className="text-sm text-white/70" data-testid="update-phase-text">
                  {PHASE_TEXT[phase]}
                </p>
              </div>
              <button
                type="button"
                className="rounded-md p-1 text-white/70 hover:bg-white/10 hover:text-white disabled:opacity-40"
                aria-label="Close"
                disabled={updating}
                onClick={handleClose}
              >
                <X className="h-4 w-4" aria-hidden />
              </button>
            </header>

            <p className="mt-4 text-sm" data-testid="update-version">
              Tessil v{updateInfo.version} is ready to install
            </p>
            {updateInfo.notes && (
              <p className="mt-2 line-clamp-3 rounded-md bg-white/5 p-3 text-xs text-white/70" data-testid="update-notes">
                {updateInfo.notes}
              </p>
            )}

            {updating && (
              <div className="mt-4" data-testid="update-progress">
                <div className="mb-2 flex items-center gap-2 text-sm">
                  <PhaseIcon phase={phase} />
                  <span className="flex-1">{PHASE_TEXT[phase]}</span>
                  <span className="rounded-full bg-white/10 px-2 py-0.5 text-xs font-medium" data-testid="update-percentage">
                    {progress.percentage}%
                  </span>
                </div>
                <div className="update-card-track" data-testid="update-bar">
                  <div className="update-card-fill" data-testid="update-bar-fill" style={{ width: `${progress.percentage}%` }}>
                    {phase === "downloading" && <div className="update-card-shimmer" data-testid="update-shimmer" />}
                  </div>
                </div>
                {progress.contentLength > 0 && (
                  <div className="mt-1 flex justify-between text-xs text-white/60" data-testid="update-sizes">
                    <span>{megabytes(progress.downloaded)}</span>
                    <span>{megabytes(progress.contentLength)}</span>
                  </div>
                )}
              </div>
            )}

            {error && (
              <div className="mt-4 flex items-start gap-2 rounded-md border border-red-500/30 bg-red-500/10 p-3 text-sm text-red-200" role="alert">
                <AlertCircle className="mt-0.5 h-4 w-4 flex-none" aria-hidden />
                <span data-testid="update-error">{error}</span>
              </div>
            )}

            <div className="mt-5 flex gap-2">
              {manualRestart ? (
                <Button className="flex-1 from-orange-500 to-red-600" onClick={handleClose}>
                  Close & Restart Manually
                </Button>
              ) : (
                <Button className="flex-1 from-blue-600 to-purple-600" disabled={updating} onClick={() => void handleUpdate()}>
                  <PhaseIcon phase={phase} />
                  {phase === "idle" ? "Update Now" : PHASE_TEXT[phase]}
                </Button>
              )}
              <Button variant="outline" className="border-white/20 text-white" disabled={updating} onClick={handleClose}>
                Later
              </Button>
            </div>

            {updating && (
              <p className="mt-3 text-center text-xs text-white/50" data-testid="update-footnote">
                The app will restart after the update is complete
              </p>
            )}
          </div>
        </motion.section>
      )}
    </AnimatePresence>
  );
}
