import { useEffect, type KeyboardEvent, type MouseEvent } from "react";
import { PlasmicSequenceListItem } from "../../../PlasmicComponents/plasmic/tessil/PlasmicSequenceListItem";
import { useMapShotSequenceItem } from "../../../stores/mapshots/useMapShotSequenceItem";
import type { MapShotSequence } from "../../../stores/mapshots/types";
import { SimpleTextInput } from "../../SimpleTextInput/SimpleTextInput";

export interface SequenceListItemProps {
  sequence: MapShotSequence;
  id?: string;
  isActiveSequence?: boolean;
  isFocused?: boolean;
  onKeyDown?: (event: KeyboardEvent<HTMLDivElement>) => void;
  onClick?: (event: MouseEvent<HTMLDivElement>) => void;
  onContextMenu?: (event: MouseEvent<HTMLDivElement>) => void;
}

/** A row of the picker; while the row menu has chosen it for renaming, its title is a field. */
export function SequenceListItem({ sequence, id, isActiveSequence, isFocused, onKeyDown, onClick, onContextMenu }: SequenceListItemProps) {
  const item = useMapShotSequenceItem(sequence);
  const renaming = item.isItemInRenamingMode();
  const { setIsEditing, titleInputRef } = item;

  useEffect(() => {
    setIsEditing(renaming);
    if (renaming) titleInputRef.current?.focus();
  }, [renaming, setIsEditing, titleInputRef]);

  return (
    <PlasmicSequenceListItem
      id={id}
      title={sequence.name}
      isActiveSequence={isActiveSequence}
      isFocused={isFocused}
      isEditingTitle={renaming}
      onKeyDown={onKeyDown}
      onClick={renaming ? (event: MouseEvent) => event.stopPropagation() : onClick}
      onContextMenu={onContextMenu}
      titleInput={
        <SimpleTextInput
          ref={titleInputRef}
          placeholder="Enter title"
          value={item.localTitle}
          onChange={item.handleTitleChange}
          onKeyDown={(event) => {
            event.stopPropagation();
            item.handleKeyDown(event);
          }}
          onBlur={item.resetRenamingMode}
        />
      }
    >
      {sequence.name}
    </PlasmicSequenceListItem>
  );
}
