/**
 * Tells one entity whether it is selected and re-draws its view only when something it shows
 * has changed: its selected state, its `lastInteraction` (compared by identity, so a new date
 * with the same time still counts), insert mode or panning.
 */
import { memo, useCallback, useSyncExternalStore, type ComponentType } from "react";
import { cMapNameToSelectedType, selectedContentsStore } from "../../../stores/selectionStore";
import { useEntityView, type EntityKind, type EntityViewProps } from "./entityViews";

export interface RenderSelectedContentProps<K extends EntityKind> {
  mapID: string;
  ID: string;
  childprops: EntityViewProps[K];
  renderComponentType: K;
}

/** Whether the map's selection of that kind holds the identifier; re-renders only when that flips. */
function useIsSelected(mapId: string, kind: EntityKind, id: string): boolean {
  const entries = selectedContentsStore.getSelectedContext(mapId)[cMapNameToSelectedType[kind]];
  const listen = useCallback((onChange: () => void) => entries.subscribe(onChange), [entries]);
  return useSyncExternalStore(listen, () => entries.has(id));
}

interface ViewProps {
  kind: EntityKind;
  childprops: { lastInteraction?: unknown; insertModeActive?: boolean; isPanning?: boolean };
  isSelected: boolean;
}

const sameDrawing = (before: ViewProps, after: ViewProps) =>
  before.kind === after.kind &&
  before.isSelected === after.isSelected &&
  before.childprops.lastInteraction === after.childprops.lastInteraction &&
  before.childprops.insertModeActive === after.childprops.insertModeActive &&
  before.childprops.isPanning === after.childprops.isPanning;

const EntityView = memo(function EntityView({ kind, childprops, isSelected }: ViewProps) {
  const View = useEntityView(kind) as unknown as ComponentType<{ isSelected: boolean }>;
  return <View {...childprops} isSelected={isSelected} />;
}, sameDrawing);

export function RenderSelectedContent<K extends EntityKind>({ mapID, ID, childprops, renderComponentType }: RenderSelectedContentProps<K>) {
  const isSelected = useIsSelected(mapID, renderComponentType, ID);
  return (
    <div style={{ position: "relative", width: "fit-content" }}>
      <EntityView kind={renderComponentType} childprops={childprops as ViewProps["childprops"]} isSelected={isSelected} />
    </div>
  );
}
