import { RenderSelectedContent } from "../Canvas/renderers/RenderSelectedContent";
import type { ItemViewProps } from "../Canvas/renderers/entityViews";

/**
 * An item drawn by the item frame outside a stack (an area's title note): its selection state
 * comes from the map's selected notes, as for a note of a stack.
 */
export function renderNoteVersion(props: ItemViewProps, mapId: string, _selection?: unknown) {
  return <RenderSelectedContent key={props.item.itemId} mapID={mapId} ID={props.item.itemId} renderComponentType="STACK" childprops={props} />;
}
