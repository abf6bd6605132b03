/** Pasting onto the canvas and into a stack, each one history step. */
import type { AreaData, ConnectionData, ContentKind, ItemData, Name, Position, PreviewData, StackData, TSource } from "../../stores/types";
import { generalStore } from "../../stores/generalStore";
import { getMapContent } from "../../stores/mapDocument";
import { storeEntities } from "../../stores/entityValues";
import { addMultipleItemsToStack, addNoteToStack } from "../../utils/mapStoreFN/mapStoreFN_itemInsert";
import { TessilAction, recordOf, type ContentEntity } from "./actions";
import { addToStep, inOneStep } from "./historySteps";
import { duplicate } from "./duplicate";

export type PastedContents = Partial<{
  AREA: AreaData[];
  CONNECTION: ConnectionData[];
  STACK: StackData[];
  PREVIEW: PreviewData[];
}>;

const LIST_OF: Readonly<Record<Name, ContentKind>> = { AREA: "areas", CONNECTION: "connections", STACK: "stacks", PREVIEW: "previews" };

/**
 * Without the duplicate flag, appends the given entities as they are, each recorded as
 * pasted; with it, copies the source's cluster moved by the (world) offset. One step.
 */
export function handlePasteOnCanvas(
  contents: PastedContents,
  offset: Position = { x: 0, y: 0 },
  duplicateFlag = false,
  source: TSource = "TessilClipboard",
): void {
  inOneStep(() => pasteOnCanvas(contents, offset, duplicateFlag, source));
}

function pasteOnCanvas(contents: PastedContents, offset: Position, duplicateFlag: boolean, source: TSource): void {
  if (duplicateFlag) {
    duplicate({ posDiff: offset, zoomlevel: 1 }, { source });
  } else {
    const map = getMapContent();
    if (!map) return;
    for (const kind of Object.keys(contents) as Name[]) {
      const entities = (contents[kind as keyof PastedContents] ?? []) as ContentEntity[];
      if (!LIST_OF[kind] || !entities.length) continue;
      storeEntities(entities);
      addToStep(entities.map((entity) => new TessilAction(kind, "paste", null, recordOf(entity))));
      const listName = LIST_OF[kind];
      const list = map[listName] as ContentEntity[] | undefined;
      if (list) list.push(...entities);
      else (map as unknown as Record<string, ContentEntity[]>)[listName] = [...entities];
    }
  }
}

export interface PasteOnStackArgs {
  newNote: ItemData | ItemData[];
  stackID: string;
  lastSelectedNoteID: string;
  saveAction?: boolean;
}

/**
 * Inserts pasted items after a note: a list as one recorded step; one item through
 * `addNoteToStack` (selected alone), recorded unless `saveAction` is false.
 */
export function HandlePasteOnStack({ newNote, stackID, lastSelectedNoteID, saveAction = true }: PasteOnStackArgs): void {
  if (Array.isArray(newNote)) {
    const result = addMultipleItemsToStack(newNote, lastSelectedNoteID, stackID);
    if (result) inOneStep(() => addToStep(result.actions));
    return;
  }
  const action = addNoteToStack(stackID, newNote, generalStore.mapID, lastSelectedNoteID, { selecteNote: "single" });
  if (!action || !saveAction) return;
  inOneStep(() => addToStep([action]));
}
