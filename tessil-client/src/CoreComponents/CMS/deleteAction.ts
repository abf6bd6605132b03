/** Deleting the selection of the open map as one history step. */
import type { Name, StackData } from "../../stores/types";
import { generalStore } from "../../stores/generalStore";
import { trackDeletedData } from "../../utils/mapStoreFN/trackingChanges";
import { removeStaleStackIDs, type AreaAndEncompStacks } from "../Areas/areaMembership";
import { addToStep as add, inOneStep } from "./historySteps";
import { getAreaData } from "./lookups";
import { deleteArea, deletePreview, nodesOfStacks, removeAreaTitleNote, removeNoteOrStack } from "./removal";
import { selectedIdsOf, selectedNotesByParent } from "./selectionReads";

export type DeleteKind = Extract<Name, "AREA" | "PREVIEW" | "STACK">;

/**
 * Every connection node that a delete of these kinds removes: the selected areas with the
 * notes of their stacks, and the selected notes of stacks. Connection ends among them are
 * left alone; every other end, selected or not, loses the connection with a record.
 */
function nodesRemovedBy(kinds: readonly DeleteKind[]): Set<string> {
  const nodes = new Set<string>();
  if (kinds.includes("AREA")) {
    for (const areaId of selectedIdsOf("Area")) {
      const { area } = getAreaData(areaId);
      if (!area) continue;
      nodes.add(areaId);
      for (const id of nodesOfStacks(area.encompassingStacks)) nodes.add(id);
    }
  }
  if (kinds.includes("STACK")) {
    for (const notes of selectedNotesByParent().values()) {
      if (notes[0]!.parentType === "STACK") for (const note of notes) nodes.add(note.contentID);
    }
  }
  return nodes;
}

/**
 * Deletes what is selected of the given kinds: "AREA" the selected areas with their stacks,
 * "PREVIEW" the selected previews, "STACK" the selected notes (of stacks, and title notes).
 * Areas go first, so a stack inside a deleted area is removed once. The selection is left
 * to the caller.
 */
export function deleteAction(kinds: readonly DeleteKind[] = ["AREA", "PREVIEW", "STACK"]): void {
  inOneStep(() => deleteSelected(kinds));
}

function deleteSelected(kinds: readonly DeleteKind[]): void {
  const mapId = generalStore.mapID ?? undefined;
  const removedStacks = new Map<string, StackData>();
  const pairs: AreaAndEncompStacks[] = [];

  const removing = nodesRemovedBy(kinds);

  if (kinds.includes("AREA")) {
    for (const areaId of selectedIdsOf("Area")) {
      const removed = deleteArea(areaId, removedStacks, removing);
      if (!removed) continue;
      trackDeletedData("areas", areaId, mapId);
      add(removed.actions);
    }
    for (const stackId of removedStacks.keys()) trackDeletedData("stacks", stackId, mapId);
  }

  if (kinds.includes("PREVIEW")) {
    for (const previewId of selectedIdsOf("Preview")) {
      const { action } = deletePreview(previewId);
      if (!action) continue;
      trackDeletedData("previews", previewId, mapId);
      add([action]);
    }
  }

  if (kinds.includes("STACK")) {
    for (const [parentId, notes] of selectedNotesByParent()) {
      if (removedStacks.has(parentId)) continue;
      if (notes[0]!.parentType === "AREA") {
        const removed = removeAreaTitleNote(parentId, notes);
        if (removed) add([removed.action]);
        continue;
      }
      const removed = removeNoteOrStack(parentId, notes.map((note) => note.contentID), { removing });
      if (!removed) continue;
      if (removed.deleteType === "Stack") {
        trackDeletedData("stacks", parentId, mapId);
        const areaId = removed.stack.isContainedInArea;
        if (areaId && areaId !== "none") pairs.push({ areaID: areaId, stackID: parentId });
      }
      add(removed.actions);
    }
  }

  if (pairs.length) add(removeStaleStackIDs(pairs, "Drop"));
}
