import { useRef, useState, type ChangeEvent, type KeyboardEvent } from "react";
import { useNavigate } from "react-router";
import { useSnapshot } from "valtio";
import { generalStore, setContextMenuForItem, setItemInContext } from "../generalStore";
import { mapShotStore, toggleMapshotModal } from "./mapShotStore";
import { useUpdateMapShot } from "./requests";
import type { IMapshot } from "./types";

/** The address that opens a mapshot: its map, with the view's centre and zoom as parameters. */
export function mapshotAddress(mapShot: Pick<IMapshot, "map_id" | "positions" | "zoomLevel">): string | undefined {
  const position = mapShot.positions?.canvasPosition;
  if (!mapShot.map_id || !position) return undefined;
  const query = `position=${encodeURIComponent(JSON.stringify({ x: position.x, y: position.y }))}&zoomLevel=${encodeURIComponent(JSON.stringify(mapShot.zoomLevel))}`;
  return `/map/${encodeURIComponent(mapShot.map_id)}?${query}`;
}

/** The state of one mapshot card: its title while renaming, and opening it. */
export function useMapShotItem(mapShot: IMapshot) {
  const [localTitle, setLocalTitle] = useState(mapShot.name);
  const [isEditing, setIsEditing] = useState(false);
  const titleInputRef = useRef<HTMLInputElement>(null);
  const { mapshotItems } = useSnapshot(mapShotStore);
  const updateMapShot = useUpdateMapShot();
  const navigate = useNavigate();

  const isItemInRenamingMode = () => mapshotItems.itemToRename?.id === mapShot.id;

  const resetRenamingMode = () => {
    setContextMenuForItem();
    setItemInContext(undefined);
    mapShotStore.mapshotItems.itemToRename = undefined;
    setIsEditing(false);
  };

  const handleTitleChange = (event: ChangeEvent<HTMLInputElement> | string) => setLocalTitle(typeof event === "string" ? event : event.target.value);

  const handleKeyDown = (event: KeyboardEvent<HTMLInputElement> | { key: string }) => {
    if (event.key !== "Enter") return;
    const mapId = generalStore.mapID;
    if (!mapShot._id || !mapId) return;
    updateMapShot.mutate({ id: mapShot.id, mapId, data: { name: localTitle } }, { onSuccess: resetRenamingMode });
  };

  const handleNavigateToMap = () => {
    const address = mapshotAddress(mapShot);
    if (!address) return;
    void navigate(address);
    if (mapShotStore.mapshotModal) toggleMapshotModal();
  };

  return { localTitle, isItemInRenamingMode, handleTitleChange, handleKeyDown, resetRenamingMode, setIsEditing, isEditing, titleInputRef, handleNavigateToMap };
}
