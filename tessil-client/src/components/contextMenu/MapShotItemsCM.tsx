import { useMatch } from "react-router";
import { useSnapshot } from "valtio";
import { useDeleteMapShot } from "../../stores/mapshots/requests";
import { mapShotSequenceStore } from "../../stores/mapshots/mapShotSequenceStore";
import { mapShotStore } from "../../stores/mapshots/mapShotStore";
import type { IMapshot } from "../../stores/mapshots/types";
import { contextMenuStore, setContextMenuForItem } from "../../stores/generalStore";
import { BaseContextMenu } from "./BaseContextMenu";
import { isInActiveSequence } from "./mapshot/membership";
import { sequenceMenuSeams } from "./mapshot/sequenceSeams";
import type { ManagedMenuProps } from "./menuProps";
import { useDecline, useItemInContext } from "./useItemInContext";

/**
 * The menu of a mapshot card in the mapshot dialog, and the sequence picker it turns into.
 * It follows the state's position, so the picker opens where the menu was.
 */
export function MapShotItemsCM({ context, rawPosition, closeFn }: ManagedMenuProps) {
  const { item } = useItemInContext<IMapshot>();
  const active = useSnapshot(mapShotSequenceStore).actionBar.activeSequence;
  const mapId = useMatch("/map/:mapId")?.params.mapId ?? "";
  const operations = sequenceMenuSeams.useMapShotSequence();
  const deleteMapShot = useDeleteMapShot();
  useDecline(!item, closeFn);
  if (!item) return null;
  const { SequencePicker } = sequenceMenuSeams;

  if (context === "customComponent") {
    return (
      <BaseContextMenu
        context={context}
        rawPosition={rawPosition}
        closeFn={closeFn}
        customComponentSlot={
          <SequencePicker
            isFromContextMenu
            createSequenceFn={(title) => operations.createSequence([{ mapshot_id: item.id }], title)}
            addMapShotToSequenceFn={(sequenceId) => operations.addMapShotsToSequence([item.id], sequenceId)}
            closeContextMenu={closeFn}
          />
        }
      />
    );
  }

  return (
    <BaseContextMenu
      context={context}
      rawPosition={rawPosition}
      closeFn={closeFn}
      title={item.name ?? ""}
      isInSequence={isInActiveSequence(active?.item, item.id)}
      addToSequenceButton={{
        role: "menuitem",
        onClick: () => {
          // The mapshot stays the item in context; the picker opens where the menu is.
          setContextMenuForItem({ position: { ...contextMenuStore.position }, context: "customComponent", mode: "updatingEmojiAndIcon" });
        },
      }}
      removeFromSequenceButton={{
        role: "menuitem",
        onClick: () => {
          closeFn();
          // Read again: the active sequence may have changed since the menu was drawn.
          const sequence = mapShotSequenceStore.actionBar.activeSequence?.item;
          if (sequence && isInActiveSequence(sequence, item.id)) operations.removeMapShotFromSequence(sequence.id, item.id);
        },
      }}
      renameButton={{
        role: "menuitem",
        onClick: () => {
          mapShotStore.mapshotItems.itemToRename = item;
          closeFn();
        },
      }}
      deleteButton={{
        role: "menuitem",
        onClick: () => {
          closeFn();
          deleteMapShot.mutate({ id: item.id, mapId });
        },
      }}
    />
  );
}
