/**
 * One area on the canvas: the resizer, the outer element that takes dragged notes as
 * connection ends, the collapsed bar or the expanded view with its title strip, frame, body,
 * inner surface and hint. It redraws only through its renderer (selection, `lastInteraction`)
 * and when Alt or Shift is pressed or released, which switches its drag handle.
 */
import { memo, useEffect, useRef, type MouseEvent } from "react";
import { toast } from "sonner";
import { useSnapshot } from "valtio";
import Border from "../../components/Border/Border";
import { connectItemsStore } from "../../stores/connectingItemStore";
import { cGeneralElClassName } from "../../stores/constants";
import { hotKeyStateStore } from "../../stores/hotKeyStateStore";
import { updateRefStore } from "../../stores/selectedContentRef";
import { addItemToSelected, removeItemFromSelected } from "../../stores/selectionShims";
import { selectedContentsStore, type SelectedContent } from "../../stores/selectionStore";
import { themeStore } from "../../stores/themeStore";
import type { AreaData, DraggedItem } from "../../stores/types";
import type { AreaViewProps, Selectable } from "../Canvas/renderers/entityViews";
import { onSelect } from "../Canvas/selection/onSelect";
import { CONNECTIONANCHOR } from "../Connections/ConnectionContext";
import { isClickAfterDrag, useAreaDrag, useNoteDropTarget } from "../DragLayer/dragSources";
import { MultiRoleButton } from "../MultiRoleButton/MultiRoleButton";
import type { ElementRenderArgs } from "../SlateEditor/slatetypes";
import { AreaDropZone, AreaInfo } from "./areaHelper";
import { AreaResize } from "./AreaResize";
import { TitleAndStamps } from "./IconAndStamps";

export const CONTAINING_AREA_REFUSAL = "Cannot creat connection with a containg area.";

/** The bar draws no rich-text element of its own. */
const NO_ELEMENT: ElementRenderArgs = { attributes: {}, children: null, element: { type: "Paragraph", children: [{ text: "" }] } as never };

const VIEW_TRANSITION = "opacity 0.3s ease-in-out";

const areaContent = (areaId: string): SelectedContent => ({ contentID: areaId, parentID: areaId, type: "Area", parentType: "AREA" });

/**
 * A note dropped on the area outside its inner surface: the area becomes the other end of the
 * connection the note's drag armed, unless the note's stack lies in this very area.
 */
export function connectDroppedNote(payload: Pick<DraggedItem, "isContainedInArea">, areaId: string): void {
  if (payload.isContainedInArea === areaId) {
    toast.info(CONTAINING_AREA_REFUSAL);
    return;
  }
  const [from] = connectItemsStore.connectionNode.connectPairs;
  if (!from) return;
  connectItemsStore.connectionNode.connectPairs = [from, { nodeId: areaId, parentID: areaId, nodeType: "AREA" }];
}

export const Area = memo(function Area({ area: snapshot, liveArea, mapId, selectoRef, isSelected, lastInteraction }: Selectable<AreaViewProps>) {
  const area = snapshot as AreaData;
  const areaId = area.areaId;
  const keys = useSnapshot(hotKeyStateStore).current;
  const hotkey = { isAltActive: keys.isAltActive, isShiftActive: keys.isShiftActive };
  const theme = useSnapshot(themeStore);
  const outer = useRef<HTMLDivElement>(null);
  const handle = useRef<HTMLDivElement>(null);
  const collapsed = area.isCollapsed === true;

  const { isDragging, drag } = useAreaDrag(area, outer);
  const wholeIsHandle = hotkey.isAltActive || hotkey.isShiftActive || collapsed;
  useEffect(() => {
    drag(wholeIsHandle ? outer.current : handle.current);
  }, [drag, wholeIsHandle]);

  // The drag layer, the resizer and the style tools read the captured element of a selected area.
  useEffect(() => {
    if (isSelected && outer.current) updateRefStore(outer.current, area, { parentName: "AREA", parentId: areaId, type: "Area" });
    // eslint-disable-next-line react-hooks/exhaustive-deps -- captured again when these change
  }, [isSelected, lastInteraction]);

  const [noteOver] = useNoteDropTarget(outer, { deep: true, drop: (payload) => connectDroppedNote(payload, areaId) });
  // A note hovering the area adds it to the selection; the area leaves it when the hover ends,
  // never merely because the view was drawn unhovered.
  const wasOver = useRef(false);
  useEffect(() => {
    if (noteOver) {
      wasOver.current = true;
      addItemToSelected(areaContent(areaId), mapId);
    } else if (wasOver.current) {
      wasOver.current = false;
      if (selectedContentsStore.isSelected(areaId)) removeItemFromSelected(areaContent(areaId), mapId);
    }
  }, [noteOver, areaId, mapId]);

  const onBodyClick = (event: MouseEvent) => {
    event.stopPropagation();
    event.preventDefault();
    if (isClickAfterDrag()) return;
    if (!event.metaKey && (selectoRef?.current?.getSelectedTargets().length ?? 0) > 0) return;
    onSelect(event, isSelected, areaContent(areaId), selectoRef);
  };

  return (
    <AreaResize area={area} isSelected={isSelected} mapId={mapId} areaRef={outer}>
      <div
        ref={outer}
        id={areaId}
        className={`selectable-target ${cGeneralElClassName}`}
        data-drag={areaId}
        aria-selected={isSelected}
        style={{ width: "100%", height: "100%", cursor: wholeIsHandle ? "grab" : undefined }}
      >
        <div data-area-collapsed={areaId} style={{ display: collapsed ? "block" : "none", transition: VIEW_TRANSITION, width: "100%" }}>
          {collapsed && <MultiRoleButton props={NO_ELEMENT} type="area" item={area} parent={{ parentId: areaId, parentType: "AREA" }} isSelected={isSelected} />}
        </div>
        <div id={`${CONNECTIONANCHOR}${areaId}`} style={{ display: collapsed ? "none" : "block", transition: VIEW_TRANSITION, width: "100%", height: "100%" }}>
          <TitleAndStamps titleNote={area.titleNote} area={area} proxyArea={liveArea} mapID={mapId} drag={handle} isDragging={isDragging} />
          <Border type="Area" style={area.style ? { ...area.style } : undefined} isSelected={isSelected} hovered={noteOver} isDragging={isDragging} isGlowing={area.style?.isGlowing}>
            <div
              data-areabox={areaId}
              onClick={onBodyClick}
              onPointerEnter={() => selectedContentsStore.setHoveredArea(areaId)}
              onPointerLeave={() => selectedContentsStore.setHoveredArea(null)}
              style={{
                width: "100%",
                height: "100%",
                boxSizing: "border-box",
                display: "flex",
                alignItems: "center",
                justifyContent: "center",
                padding: 16,
                transition: "width 0.3s ease, height 0.5s ease",
                color: area.style?.textColor ?? theme.defaultColor,
              }}
            >
              <AreaDropZone area={snapshot} lastInteraction={lastInteraction} liveArea={liveArea} mapId={mapId} selectoRef={selectoRef} hotkey={hotkey}>
                <AreaInfo area={snapshot} />
              </AreaDropZone>
            </div>
          </Border>
        </div>
      </div>
    </AreaResize>
  );
});
