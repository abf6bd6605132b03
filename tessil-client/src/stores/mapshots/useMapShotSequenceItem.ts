import { useRef, useState, type ChangeEvent, type KeyboardEvent } from "react";
import { useSnapshot } from "valtio";
import { setContextMenuForItem, setItemInContext } from "../generalStore";
import { mapShotSequenceStore } from "./mapShotSequenceStore";
import { useUpdateMapShotSequence } from "./sequenceRequests";
import type { MapShotSequence } from "./types";

/** Renaming one sequence row in place: Enter sends the title (an empty one too), leaving saves nothing. */
export function useMapShotSequenceItem(sequence: MapShotSequence) {
  const [localTitle, setLocalTitle] = useState(sequence.name);
  const [isEditing, setIsEditing] = useState(false);
  const titleInputRef = useRef<HTMLInputElement>(null);
  const { sequenceItem } = useSnapshot(mapShotSequenceStore);
  const updateSequence = useUpdateMapShotSequence();

  const isItemInRenamingMode = () => sequenceItem.itemToRename?.id === sequence.id;

  const resetRenamingMode = () => {
    setContextMenuForItem();
    setItemInContext(undefined);
    mapShotSequenceStore.sequenceItem.itemToRename = undefined;
    setIsEditing(false);
  };

  const handleTitleChange = (event: ChangeEvent<HTMLInputElement> | string) => setLocalTitle(typeof event === "string" ? event : event.target.value);

  const handleKeyDown = (event: KeyboardEvent<HTMLInputElement> | { key: string }) => {
    if (event.key !== "Enter") return;
    updateSequence.mutate({ sequenceId: sequence.id, data: { name: localTitle } }, { onSuccess: resetRenamingMode });
  };

  return { localTitle, isItemInRenamingMode, handleTitleChange, handleKeyDown, resetRenamingMode, setIsEditing, isEditing, titleInputRef };
}
