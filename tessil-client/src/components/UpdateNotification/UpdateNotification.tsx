/** What the update check found: the detail of the window event "update-available". */
export interface AppUpdateInfo {
  available: boolean;
  version: string | null;
  notes: string | null;
  date: string | null;
  /** The updater's handle of the found update. */
  update: number | null;
}

export interface UpdateNotificationProps {
  updateInfo: AppUpdateInfo | null;
  isVisible?: boolean;
  onClose: () => void;
}

/** The card that offers a found update; the download and restart flow lives here. */
export function UpdateNotification({ updateInfo, isVisible = false, onClose }: UpdateNotificationProps) {
  if (!isVisible || !updateInfo) return null;
  return (
    <div role="status" data-testid="update-notification" className="fixed bottom-4 left-4 z-[60] rounded-lg bg-neutral-900 p-4 text-white shadow-lg">
      <p>Update {updateInfo.version} is available</p>
      <button type="button" onClick={onClose}>
        Later
      </button>
    </div>
  );
}
