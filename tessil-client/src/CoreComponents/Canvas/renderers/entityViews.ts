/**
 * The views the renderers draw, by entity kind, with the properties each receives. The notes
 * and the stacks, areas, connections and previews subsystems replace these views with their own.
 */
import type { ComponentType } from "react";
import type { Snapshot } from "valtio";
import type { AreaData, DateLike, ItemData, PreviewData, StackData } from "../../../stores/types";
import { MemoConnection, type ConnectionViewProps } from "../../Connections/MemoConnection";
import { AreaView, NoteView, PreviewView, StackView } from "../placeholders/PlaceholderViews";
import type { BandHandle } from "../selection/bandHandle";

export type EntityKind = "AREA" | "CONNECTION" | "PREVIEW" | "STACK";

export interface StackViewProps {
  stack: Snapshot<StackData>;
  insertModeActive: boolean;
  selectoRef?: BandHandle;
  index: number;
  mapId: string;
  useSelectionV2: boolean;
}

/** An item of a stack (kind "STACK"). */
export interface ItemViewProps {
  item: Snapshot<ItemData>;
  stackId: string;
  isContainedInArea: string;
  lastInteraction: DateLike;
  insertModeActive: boolean;
  selectoRef?: BandHandle;
  mapId: string;
}

export interface AreaViewProps {
  area: Snapshot<AreaData>;
  lastInteraction: DateLike;
  /** The live record, for the view's own edits. */
  liveArea: AreaData | undefined;
  mapId: string;
  selectoRef?: BandHandle;
}

export interface PreviewViewProps {
  preview: Snapshot<PreviewData>;
  lastInteraction: DateLike;
}

/** What each kind's view receives besides `isSelected`. */
export interface EntityViewProps {
  AREA: AreaViewProps;
  CONNECTION: ConnectionViewProps;
  PREVIEW: PreviewViewProps;
  STACK: ItemViewProps;
}

export type Selectable<P> = P & { isSelected: boolean };

export const entityViews: { [K in EntityKind]: ComponentType<Selectable<EntityViewProps[K]>> } = {
  AREA: AreaView,
  CONNECTION: MemoConnection,
  PREVIEW: PreviewView,
  STACK: NoteView,
};

export { StackView };
