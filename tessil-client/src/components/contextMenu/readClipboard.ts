import { RUNNING_IN_HOST, readClipboardText } from "../../utils/host";

/** The system clipboard's text: the host's clipboard inside the host, else the browser's. */
export function readClipboard(): Promise<string> {
  return RUNNING_IN_HOST ? readClipboardText() : navigator.clipboard.readText();
}
