import { useState, type MouseEvent } from "react";
import { BaseContextMenu } from "./BaseContextMenu";
import { sequenceMenuSeams, type SequenceRecord } from "./mapshot/sequenceSeams";
import type { ManagedMenuProps } from "./menuProps";
import { useDecline, useItemInContext } from "./useItemInContext";

/** The sequence menu's root; the action bar's picker counts presses inside it as its own. */
export const SEQUENCE_MENU_ID = "sequence-item-cm";

/** The menu of a sequence row in a sequence picker; it stays where it was built. */
export function SequenceItemsCM({ context, rawPosition, closeFn }: ManagedMenuProps) {
  const { item } = useItemInContext<SequenceRecord>();
  const [position] = useState(rawPosition);
  const { deleteSequence } = sequenceMenuSeams.useMapShotSequence();
  useDecline(!item, closeFn);
  if (!item) return null;

  // The row sits inside a picker: its clicks must not reach the picker's rows.
  const entry = (act: () => void) => ({
    role: "menuitem",
    onClick: (event: MouseEvent) => {
      event.stopPropagation();
      event.preventDefault();
      act();
    },
  });

  return (
    <BaseContextMenu
      id={SEQUENCE_MENU_ID}
      context={context}
      rawPosition={position}
      closeFn={closeFn}
      title={item.name ?? ""}
      renameButton={entry(() => {
        sequenceMenuSeams.setSequenceToRename(item);
        closeFn();
      })}
      deleteButton={entry(() => {
        deleteSequence(item.id);
        closeFn();
      })}
    />
  );
}
