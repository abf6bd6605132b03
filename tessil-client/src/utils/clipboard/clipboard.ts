/**
 * The window's internal clipboard: the map content of the last copy, the selection as it was
 * then, and the text the system clipboard gave back right after the copy wrote to it. A paste
 * takes the content instead of the text while the system clipboard still holds that text.
 * Held in memory only, one per window; nothing ever empties it (text copied elsewhere only
 * makes it unreachable). `app/wiring` makes it answer lookups and selection reads.
 */
import type { LookupKind } from "../../CoreComponents/CMS/lookups";
import type { AreaData, ConnectionData, Position, StackData } from "../../stores/types";
import type { SelectedContent, SelectedContentType } from "../../stores/selectionTypes";
import { readSystemClipboard } from "./systemClipboard";

/** The copied entities by kind and identifier; they keep the identifiers they have in the map. */
export interface ParsedClipboardObject {
  STACK: Map<string, StackData>;
  AREA: Map<string, AreaData>;
  CONNECTION: Map<string, ConnectionData>;
}

export interface TessilClipBoardCustomContent {
  parsedObject: ParsedClipboardObject;
  /** The cluster's reference point in map units: a paste puts it near the pointer. */
  positionOffset: Position;
}

export type ClipboardSelection = Partial<Record<SelectedContentType, Map<string, SelectedContent>>>;

export class ClipBoard {
  private payload: TessilClipBoardCustomContent | undefined;
  private rememberedText: string | undefined;
  private snapshot: ClipboardSelection | undefined;
  /** An object address this clipboard made for a remembered image; revoked when replaced. */
  private objectUrl: string | undefined;
  /** Only the latest read-back may set the remembered text, whatever order reads complete in. */
  private readsStarted = 0;

  /** Replaces the payload. */
  write(payload: TessilClipBoardCustomContent): void {
    this.payload = payload;
  }

  /** The payload, or undefined when nothing was ever copied in this window. */
  read(): TessilClipBoardCustomContent | undefined {
    return this.payload;
  }

  setSelectionSnapShot(snapshot: ClipboardSelection): void {
    this.snapshot = snapshot;
  }

  /** The selection at copy time, by kind. */
  getSelectionSnapshot(): ClipboardSelection | undefined {
    return this.snapshot;
  }

  /** The payload's entity of a kind under an identifier. */
  getParsedObjWithID(id: string, kind: LookupKind): StackData | AreaData | ConnectionData | undefined {
    return this.payload?.parsedObject[kind].get(id);
  }

  /** Whether `text` is exactly the text the system clipboard gave back after the last copy. */
  lastCopiedContent(text: string): boolean {
    return this.rememberedText !== undefined && text === this.rememberedText;
  }

  /**
   * Reads the system clipboard back and remembers what it holds. A failed read leaves
   * nothing remembered, so no paste counts as this window's until the next good copy.
   */
  async writeToClipBoardContent(): Promise<void> {
    const read = ++this.readsStarted;
    let value: { text: string; objectUrl?: string } | undefined;
    try {
      value = await readSystemClipboard();
    } catch (error) {
      console.error("Failed to read clipboard contents:", error);
    }
    if (read !== this.readsStarted) {
      if (value?.objectUrl) URL.revokeObjectURL(value.objectUrl);
      return;
    }
    this.remember(value);
  }

  private remember(value: { text: string; objectUrl?: string } | undefined): void {
    if (this.objectUrl && this.objectUrl !== value?.objectUrl) URL.revokeObjectURL(this.objectUrl);
    this.objectUrl = value?.objectUrl;
    this.rememberedText = value?.text;
  }
}

/** The window's one internal clipboard. */
export const ClipBoard_ = new ClipBoard();
