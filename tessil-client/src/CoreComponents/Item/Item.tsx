/**
 * One item of a stack (a note, an image or a link button), or an area's title note: its frame,
 * and what the pointer does on it. Its element carries the attributes through which the page
 * finds items. It redraws only through its renderer and when its own editing state flips.
 */
import { memo, useCallback, useEffect, useRef, useState, useSyncExternalStore, type MouseEvent } from "react";
import { subscribe, useSnapshot } from "valtio";
import Border from "../../components/Border/Border";
import { Indentation } from "../../components/Border/Indentation";
import { applyItemFontSize } from "../../components/item/checkMarkStyle";
import { Checkbox } from "../../ShadcnComponents/checkbox";
import { connectItemsStore } from "../../stores/connectingItemStore";
import { imageTag } from "../../stores/constants";
import { hotKeyStateStore } from "../../stores/hotKeyStateStore";
import { updateRefStore } from "../../stores/selectedContentRef";
import { setSelected } from "../../stores/selectionShims";
import { selectedContentsStore } from "../../stores/selectionStore";
import { themeStore } from "../../stores/themeStore";
import type { DraggedItem, Indentation as IndentationLevel, ItemData } from "../../stores/types";
import { extractTypeAndParentFromItemID } from "../../utils/mapStoreFN/mapStoreFN_items";
import type { ItemViewProps, Selectable } from "../Canvas/renderers/entityViews";
import { Drop } from "../CMS/drop";
import { CONNECTIONANCHOR } from "../Connections/ConnectionContext";
import { handleStyleAction } from "../CMS/styleActions";
import { dropOnCanvas, storedZoom } from "../DragLayer/canvasDrop";
import { useNoteDrag, useNoteDropTarget } from "../DragLayer/dragSources";
import { triggerMapContextMenu } from "../Menus/triggerMapContextMenu";
import { Note } from "../Note/Note";
import { Resize } from "../Resize/Resize";
import { editingNoteStore } from "../SlateEditor/editingNoteStore";
import { handleItemClick, handleOnDoubleClick, openInEditor } from "./itemClicks";
import { newNoteStates } from "./noteStates";
import { calculateDropZone, calculateIndentationZone } from "./noteUtils";
import { StackItemPlaceholder } from "./StackItemPlaceholder";

export type ItemProps = Selectable<ItemViewProps>;

interface TDropZone {
  dropZone: "above" | "below";
  indentation: IndentationLevel;
}

/** Whether this note is the edited one; redraws only the two notes whose answer flips. */
function useIsEdited(id: string): boolean {
  const listen = useCallback((onChange: () => void) => subscribe(editingNoteStore, onChange), []);
  return useSyncExternalStore(listen, () => editingNoteStore.currentEditingNoteId === id);
}

/** The task row's gap grows by 4 px for each 16 px of font size above 16. */
export const taskGap = (fontSize: number): number => 8 + Math.floor((fontSize - 16) / 16) * 4;

export const Item = memo(function Item(props: ItemProps) {
  const { parentID, parentType, mapId, selectoRef, isContainedInArea, totalItemsInStack, itemIndexPosition, isSelected, insertModeActive, isPanning } = props;
  // Items in the store are frozen values: the frame reads them, and replaces them to change them.
  const item = props.item as ItemData;
  const isDefault = extractTypeAndParentFromItemID(item.itemId).itemType === "Default";
  const isImage = item.content?.textContent === imageTag;
  const theme = useSnapshot(themeStore);
  const states = useRef(newNoteStates()).current;
  const element = useRef<HTMLDivElement>(null);
  const contentElement = useRef<HTMLDivElement>(null);
  const edited = useIsEdited(item.itemId);
  const [zone, setZone] = useState<TDropZone>({ dropZone: "above", indentation: "_0" });

  // A note made without a document opens in the editor as soon as it is drawn.
  useEffect(() => {
    if (!item.content?.slateContent && !isImage) openInEditor(item.itemId);
    // eslint-disable-next-line react-hooks/exhaustive-deps -- on the first draw only
  }, []);

  // The editor, the resizer and the placeholders read the captured record of a selected note.
  useEffect(() => {
    if (isSelected && element.current) {
      updateRefStore(element.current, item, { parentName: parentType, parentId: parentID, type: "Note", isContainedInArea });
    }
    // eslint-disable-next-line react-hooks/exhaustive-deps -- captured again when these change
  }, [isSelected, item.lastInteraction, edited]);

  useNoteDrag(
    { item, stackId: parentID, isContainedInArea, states, insertModeActive, blocked: isPanning || edited },
    isDefault ? element : undefined,
  );

  const zoneAt = (pointer: { x: number; y: number }): TDropZone => {
    const rect = element.current!.getBoundingClientRect();
    return { dropZone: calculateDropZone(rect, pointer), indentation: calculateIndentationZone(rect, pointer.x, hotKeyStateStore.current.isShiftActive) };
  };

  const [hovered] = useNoteDropTarget(isDefault ? element : undefined, {
    ownId: item.itemId,
    hover: (_payload, monitor) => {
      const pointer = monitor.getClientOffset();
      if (!pointer || !element.current) return;
      const next = zoneAt(pointer);
      setZone((now) => (now.dropZone === next.dropZone && now.indentation === next.indentation ? now : next));
    },
    drop: (payload: DraggedItem, monitor) => {
      const { isAltActive } = hotKeyStateStore.current;
      if (insertModeActive) {
        const pointer = monitor.getClientOffset();
        const at = pointer && element.current ? zoneAt(pointer) : zone;
        Drop(
          { posDiff: { x: 0, y: 0 }, zoomlevel: storedZoom(mapId), draggedItemProps: { ...payload, applyStyle: { indentation: at.indentation } } },
          { dropZone: "stack", dropTargetDetails: { id: parentID, noteID: item.itemId, postion: at.dropZone } },
          isAltActive,
        );
      } else if (payload.parentID === parentID) {
        dropOnCanvas(mapId, payload, monitor.getDifferenceFromInitialOffset());
      } else if (connectItemsStore.connectionNode.connectPairs[0]?.nodeId !== item.itemId) {
        const [from] = connectItemsStore.connectionNode.connectPairs;
        connectItemsStore.connectionNode.connectPairs = [from, { nodeId: item.itemId, nodeType: "STACK", parentID }];
      }
    },
  });

  const onContentClick = (event: MouseEvent) => {
    event.stopPropagation();
    event.preventDefault();
    if (event.detail > 1) {
      handleOnDoubleClick(event, element.current, { item, isSelected, parentID, parentType, isContainedInArea });
    } else {
      handleItemClick(event, openInEditor, { item: { ...item, parentid: parentID, parentType }, isSelected, selectoRef, actionRef: states });
    }
  };

  const onContextMenu = (event: MouseEvent) => {
    event.stopPropagation();
    if (selectedContentsStore.getLength() <= 1) triggerMapContextMenu(event, "selectedItems", [item]);
    else triggerMapContextMenu(event);
  };

  const onTick = (checked: boolean) => {
    setSelected({ contentID: item.itemId, type: "Note", parentID, parentType });
    handleStyleAction({ style: { faded: checked } }, ["STACK"]);
  };

  const style = item.style;
  const fontSize = applyItemFontSize(item, theme.fontSize);
  const isTask = style?.isTask === true;
  const showPlaceholder = insertModeActive && hovered;
  const placeholder = <StackItemPlaceholder useNodeView indentation={zone.indentation} hoveringStack={parentID} />;

  return (
    <div
      ref={element}
      id={item.itemId}
      data-parentid={parentID}
      data-encompassing-area={isContainedInArea}
      data-index={itemIndexPosition}
      data-drag={isDefault ? item.itemId : undefined}
      className={isDefault ? "selectable-target selectable" : undefined}
      aria-selected={isSelected}
      style={{ cursor: "inherit", height: "auto", width: "fit-content" }}
      onClick={(event) => event.stopPropagation()}
      onDragStart={(event) => event.preventDefault()}
      onContextMenu={onContextMenu}
    >
      {showPlaceholder && zone.dropZone === "above" && placeholder}
      <Indentation indentation={style?.indentation ?? "_0"} id={`${CONNECTIONANCHOR}${item.itemId}`}>
        <Resize item={item} isEditing={edited} parentID={parentID} actionRef={states} mapId={mapId} isSelected={isSelected}>
          <Border
            isSelected={isSelected}
            isDragging={states.dragging}
            style={style ? { ...style } : undefined}
            height={style?.height ?? contentElement.current?.offsetHeight ?? 0}
            isImage={isImage}
            insertMode={insertModeActive}
            isGlowing={insertModeActive}
            type="Item"
            isEditing={edited ? "yes" : "no"}
            readOnly={false}
            noteType={item.role}
            hovered={hovered}
            items={totalItemsInStack}
            isButtonElement={item.type === "Button"}
          >
            <div
              ref={contentElement}
              onMouseDown={(event) => (states.clickTracking.mouseDownPos = event.clientX)}
              onMouseUp={(event) => (states.clickTracking.mouseUpPos = event.clientX)}
              onClick={onContentClick}
              style={{
                textAlign: style?.textAlignment,
                fontSize,
                width: "100%",
                height: "auto",
                cursor: "inherit",
                opacity: style?.faded ? 0.3 : undefined,
                ...(isTask ? { display: "flex", flexDirection: "row", alignItems: "center", gap: taskGap(fontSize) } : null),
              }}
            >
              {isTask && (
                <div
                  className="task-check"
                  contentEditable={false}
                  onPointerDown={(event) => event.stopPropagation()}
                  onMouseDown={(event) => event.stopPropagation()}
                  onClick={(event) => event.stopPropagation()}
                  style={{ marginLeft: "0.25rem", display: "flex", alignItems: "center", justifyContent: "center" }}
                >
                  <Checkbox item={item} themeFontSize={theme.fontSize} checked={style?.faded === true} onCheckedChange={(checked) => onTick(checked === true)} />
                </div>
              )}
              <Note
                item={item}
                editingItem={edited ? "yes" : "no"}
                parentID={parentID}
                parentType={parentType}
                isSelected={isSelected}
                isResizing={states.resizing}
                numberOfNotes={totalItemsInStack}
                containedInArea={isContainedInArea}
              />
            </div>
          </Border>
        </Resize>
      </Indentation>
      {showPlaceholder && zone.dropZone === "below" && placeholder}
    </div>
  );
});
