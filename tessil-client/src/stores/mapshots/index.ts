export * from "./types";
export { mapShotStore, toggleMapshotModal } from "./mapShotStore";
export { mapShotSequenceStore } from "./mapShotSequenceStore";
export { useGetMapShotsForAMap, useCreateMapShot, useUpdateMapShot, useDeleteMapShot, mapShotsKey, MAPSHOT_PATH } from "./requests";
export { useMapShotItem, mapshotAddress } from "./useMapShotItem";
export { getMapPreview } from "./mapPreview";
