import { useEffect, type MouseEvent } from "react";
import { useSnapshot } from "valtio";
import { ShortcutLabel } from "../../../PlasmicComponents/ShortcutLabel";
import { setContextMenuForItem, setItemInContext } from "../../../stores/generalStore";
import { mapShotSequenceStore, resetActiveSequence, setActiveSequence, toggleSequencePicker } from "../../../stores/mapshots/mapShotSequenceStore";
import { toggleMapshotModal } from "../../../stores/mapshots/mapShotStore";
import { useGetAllMapShotsSequence } from "../../../stores/mapshots/sequenceRequests";
import type { MapShotSequence } from "../../../stores/mapshots/types";
import { SequenceCreationInput } from "./SequenceCreationInput";
import { SequenceListItem } from "./SequenceListItem";
import { handlePickerKey, useSequencePicker } from "./useSequencePicker";
import sty from "./SequencePicker.module.css";

export interface SequencePickerProps {
  isFromActionBar?: boolean;
  isFromMapshotModalHeader?: boolean;
  isFromContextMenu?: boolean;
  isHidingMapSequence?: boolean;
  isNoActiveSequence?: boolean;
  createSequenceFn?: (title: string) => void;
  addMapShotToSequenceFn?: (sequenceId: string) => void;
  closeContextMenu?: () => void;
}

/** The sequence row menu opens at the pointer, 100 pixels lower, on the row's sequence. */
function openRowMenu(event: MouseEvent, sequence: MapShotSequence): void {
  event.preventDefault();
  event.stopPropagation();
  setItemInContext(sequence as unknown as Record<string, unknown>);
  setContextMenuForItem({ context: "sequenceItem", position: { x: event.clientX, y: event.clientY + 100 } });
}

/**
 * The list in which a sequence is chosen or created: above the action bar's switch (a click
 * makes a sequence active), in the mapshot dialog and in a mapshot card's menu (a click adds
 * the caller's mapshots to it, the title field creates one from them).
 */
export function SequencePicker(props: SequencePickerProps) {
  const { isFromActionBar = false, isFromContextMenu = false, createSequenceFn, addMapShotToSequenceFn, closeContextMenu } = props;
  const active = useSnapshot(mapShotSequenceStore).actionBar.activeSequence;
  const query = useGetAllMapShotsSequence();
  const sequences = (Array.isArray(query.data) ? query.data : []) as MapShotSequence[];
  const loading = query.isLoading;
  const listEmpty = !loading && sequences.length === 0;
  const picker = useSequencePicker();
  const { newTitle, setNewTitle, activeIndex, setActiveIndex, titleInputRef, addButtonRef } = picker;
  const hasTitleField = !isFromActionBar;

  useEffect(() => {
    if (!hasTitleField) return;
    titleInputRef.current?.focus();
    setActiveIndex(0);
  }, [hasTitleField, setActiveIndex, titleInputRef]);

  const create = () => {
    if (!newTitle) return;
    closeContextMenu?.();
    createSequenceFn?.(newTitle);
  };
  const choose = (sequence: MapShotSequence | undefined) => {
    if (!sequence) return;
    if (isFromActionBar) {
      setActiveSequence(sequence);
      toggleSequencePicker();
      return;
    }
    if (!sequence.id) return;
    closeContextMenu?.();
    addMapShotToSequenceFn?.(sequence.id);
  };

  const activeRow = active && (
    <SequenceListItem
      sequence={active.item as MapShotSequence}
      isActiveSequence
      onClick={resetActiveSequence}
      onContextMenu={(event) => openRowMenu(event, active.item as MapShotSequence)}
    />
  );
  const secondHeading = isFromActionBar && (active || sequences.length > 0);

  return (
    <div className={sty.picker} data-testid="sequence-picker" onClick={(event) => event.stopPropagation()}>
      {isFromActionBar && <div className={active ? sty.heading : sty.headingEmpty}>{active ? "Currently Active Sequence:" : "Please select/create a Sequence"}</div>}
      {isFromActionBar ? active && !listEmpty && activeRow : !isFromContextMenu && activeRow}
      {isFromActionBar && active && <div className={sty.divider} />}
      {secondHeading && (
        <div className={sty.heading}>
          Mapshot Sequences
          <br />
          that include this Map:
        </div>
      )}
      {isFromContextMenu && (
        <>
          <div className={sty.heading}>Select or create the Sequence</div>
          <div className={sty.divider} />
        </>
      )}
      {hasTitleField && (
        <>
          <SequenceCreationInput
            title={newTitle}
            onTitleChange={setNewTitle}
            inputRef={titleInputRef}
            addButtonRef={addButtonRef}
            isFocused={activeIndex === 0}
            onAdd={create}
            onKeyDown={(event) =>
              handlePickerKey(event, { rowCount: sequences.length, activeIndex, setActiveIndex, create, choose: (row) => choose(sequences[row - 1]) })
            }
          />
          <div className={sty.divider} />
        </>
      )}
      {loading ? (
        <div className={sty.ring} role="progressbar" aria-label="Loading sequences" />
      ) : (
        <div className={sty.list}>
          {sequences.map((sequence, index) => {
            const isActive = active?.item.id === sequence.id;
            return (
              <SequenceListItem
                key={sequence.id}
                id={`sequence-list-item-${index + 1}`}
                sequence={sequence}
                isActiveSequence={isActive}
                isFocused={activeIndex === index + 1}
                onClick={() => (isActive ? resetActiveSequence() : choose(sequence))}
                onContextMenu={(event) => openRowMenu(event, sequence)}
              />
            );
          })}
        </div>
      )}
      {isFromActionBar && listEmpty && (
        <div className={sty.empty}>
          <span>Please open the mapshot overview modal to create a mapshot sequence.</span>
          <ShortcutLabel className={sty.keyLabel} onClick={() => toggleMapshotModal("mapshotsTakenOnThisMap")}>
            mod + alt + shift + M
          </ShortcutLabel>
        </div>
      )}
    </div>
  );
}
