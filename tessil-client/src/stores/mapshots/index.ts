export * from "./types";
export { mapShotStore, toggleMapshotModal } from "./mapShotStore";
export {
  mapShotSequenceStore,
  setActiveSequence,
  resetActiveSequence,
  toggleOnOffActiveSequence,
  toggleSequencePicker,
  replaceActiveSequenceItem,
  type ActiveSequence,
} from "./mapShotSequenceStore";
export { useGetMapShotsForAMap, useCreateMapShot, useUpdateMapShot, useDeleteMapShot, mapShotsKey, MAPSHOT_PATH } from "./requests";
export {
  useGetAllMapShotsSequence,
  useGetMapShotsFromASequence,
  useCreateMapShotSequence,
  useUpdateMapShotSequence,
  useAddMapShotToSequence,
  useDeleteMapShotSequence,
  useRemoveMapShotFromSequence,
  useReorderMapShotSequence,
  sequencesKey,
  sequenceKey,
  SEQUENCE_PATH,
} from "./sequenceRequests";
export { useMapShotSequence } from "./useMapShotSequence";
export { useMapShotSequenceItem } from "./useMapShotSequenceItem";
export { useMapShotItem, mapshotAddress } from "./useMapShotItem";
export { getMapPreview } from "./mapPreview";
