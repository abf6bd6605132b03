/**
 * The system clipboard's text: inside the desktop host through the host's clipboard, in a
 * plain browser through the page's clipboard interface (which asks for permission).
 */
import { RUNNING_IN_HOST, readClipboardText, writeClipboardText } from "../host";

/** Writes plain text to the system clipboard. */
export async function writeSystemClipboardText(text: string): Promise<void> {
  if (RUNNING_IN_HOST) {
    await writeClipboardText(text);
    return;
  }
  if (!navigator.clipboard) throw new Error("The page has no clipboard");
  await navigator.clipboard.writeText(text);
}

const IMAGE_TYPES = ["image/png", "image/jpeg"];

/**
 * What the system clipboard holds, as text to compare with: its plain text, or in a plain
 * browser an object address of a PNG or JPEG image it holds (the caller revokes it).
 * Rejects when it holds neither.
 */
export async function readSystemClipboard(): Promise<{ text: string; objectUrl?: string }> {
  if (RUNNING_IN_HOST) return { text: await readClipboardText() };
  if (!navigator.clipboard) throw new Error("The page has no clipboard");
  for (const entry of await navigator.clipboard.read()) {
    if (entry.types.includes("text/plain")) return { text: await (await entry.getType("text/plain")).text() };
    const imageType = IMAGE_TYPES.find((type) => entry.types.includes(type));
    if (imageType) {
      const objectUrl = URL.createObjectURL(await entry.getType(imageType));
      return { text: objectUrl, objectUrl };
    }
    console.warn("Unsupported clipboard content:", entry.types.join(", "));
  }
  throw new Error("Clipboard holds no text");
}
