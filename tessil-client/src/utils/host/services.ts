import { invoke, openChannel } from "./bridge";
import type { DownloadEvent, UpdateInfo } from "./contract";

/** Desktop-shell services reached over the bridge. */

export const setWindowTitle = (value: string) => invoke<null>("plugin:window|set_title", { value });
export const openUrl = (url: string) => invoke<null>("plugin:shell|open", { url });
export const readClipboardText = () => invoke<string>("plugin:clipboard-manager|read_text");
export const writeClipboardText = (text: string) => invoke<null>("plugin:clipboard-manager|write_text", { text });
export const relaunch = () => invoke<null>("plugin:process|restart");

export const checkForUpdate = () => invoke<UpdateInfo | null>("plugin:updater|check");

export function downloadAndInstallUpdate(rid: number, onEvent: (event: DownloadEvent) => void): Promise<null> {
  const channel = openChannel<DownloadEvent>(onEvent);
  return invoke<null>("plugin:updater|download_and_install", { rid, channel });
}
