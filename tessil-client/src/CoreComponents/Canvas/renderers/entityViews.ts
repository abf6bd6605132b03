/**
 * The registry of the views the renderers draw, by entity kind, with the properties each
 * receives. The content layer provides the table (`contentViews`); this module names no view,
 * so any view may import the renderers without forming an import cycle.
 */
import { createContext, useContext, type ComponentType } from "react";
import type { Snapshot } from "valtio";
import type { AreaData, DateLike, ItemData, ParentType, PreviewData, StackData } from "../../../stores/types";
import type { ConnectionViewProps } from "../../Connections/MemoConnection";
import type { BandHandle } from "../selection/bandHandle";
import { warnFallback } from "../../../utils/helpers/fallback";

export type EntityKind = "AREA" | "CONNECTION" | "PREVIEW" | "STACK";

export interface StackViewProps {
  stack: Snapshot<StackData>;
  insertModeActive: boolean;
  selectoRef?: BandHandle;
  index: number;
  mapId: string;
  useSelectionV2: boolean;
}

/** An item of a stack (kind "STACK"), or an area's title note. */
export interface ItemViewProps {
  item: Snapshot<ItemData>;
  /** The stack, or the area of a title note. */
  parentID: string;
  parentType: ParentType;
  /** The stack's area, or "none". */
  isContainedInArea: string;
  totalItemsInStack: number;
  itemIndexPosition: number;
  lastInteraction: DateLike;
  insertModeActive: boolean;
  /** While true the item cannot be dragged. */
  isPanning: boolean;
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
  mapId: string;
}

/** What each kind's view receives besides `isSelected`. */
export interface EntityViewProps {
  AREA: AreaViewProps;
  CONNECTION: ConnectionViewProps;
  PREVIEW: PreviewViewProps;
  STACK: ItemViewProps;
}

export type Selectable<P> = P & { isSelected: boolean };

/** The view of each kind. */
export type EntityViews = { [K in EntityKind]: ComponentType<Selectable<EntityViewProps[K]>> };

/** The views in use, provided by the content layer. */
export const EntityViewsContext = createContext<EntityViews | null>(null);

const drawNothing = () => null;

/** The view of a kind; outside a provider it draws nothing, and says so in development. */
export function useEntityView<K extends EntityKind>(kind: K): EntityViews[K] {
  const views = useContext(EntityViewsContext);
  if (views) return views[kind];
  warnFallback("EntityViewsContext");
  return drawNothing;
}
