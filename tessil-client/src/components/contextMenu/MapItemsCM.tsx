import { useEffect, useRef, useState, type KeyboardEvent, type MouseEvent } from "react";
import { useSnapshot } from "valtio";
import { MenuOption } from "../../PlasmicComponents/MenuOption";
import { contextMenuStore, generalStore, setContextMenuForItem } from "../../stores/generalStore";
import { toggleMapFolderSearchView, toggleMapTextSearchModal, toggleShortCutModal, toggleThemeModal } from "../../stores/dashboardStore";
import { creatingAreaMode } from "../../stores/modeStore";
import { BaseContextMenu, menuEntries } from "./BaseContextMenu";
import { MapCMMenuOption } from "./MapCMMenuOption";
import { applyMenuKey } from "./menuKeys";
import type { ManagedMenuProps } from "./menuProps";
import { useMapContextMenu } from "./useMapContextMenu";

export const ADD_BUTTON_TOOLTIP = "To create a button, make sure you have a link copied to your clipboard. The button will use this link when created.";

/** The second menu's rows: the page's dialogs and the find bar. */
const SECOND_MENU_ROWS: readonly { title: string; act: () => void }[] = [
  { title: "Map Folder Search", act: toggleMapFolderSearchView },
  { title: "Styles and theme overview", act: toggleThemeModal },
  { title: "Map Text Search", act: toggleMapTextSearchModal },
  { title: "Find in this map", act: () => void (generalStore.customDesktopSearch.isActive = !generalStore.customDesktopSearch.isActive) },
  { title: "Shortcut overview", act: toggleShortCutModal },
];

/**
 * The canvas menu: with nothing selected, rows that add content and a second menu beside the
 * first; with selected notes, the design's entry for them.
 */
export function MapItemsCM({ context, rawPosition, closeFn }: ManagedMenuProps) {
  const visible = Boolean(useSnapshot(contextMenuStore).context);
  const rootRef = useRef<HTMLDivElement>(null);
  const secondMenuRef = useRef<HTMLDivElement>(null);
  const [second, setSecond] = useState<{ x: number; y: number } | null>(null);
  const secondIndex = useRef(-1);

  const closeSecond = () => {
    secondIndex.current = -1;
    setSecond(null);
  };
  const closeBoth = () => {
    closeSecond();
    closeFn();
  };
  const { handleAddButton } = useMapContextMenu(closeBoth);

  // While the second menu is open the first one stays: its close writes it again where it is.
  const closeFirst = () => {
    if (second) setContextMenuForItem({ position: { ...contextMenuStore.position }, context: "nothingSelected" });
    else closeFn();
  };

  const openSecond = (event: MouseEvent<HTMLElement>) => {
    event.stopPropagation();
    event.preventDefault();
    const row = event.currentTarget.getBoundingClientRect();
    const rootHeight = rootRef.current?.getBoundingClientRect().height ?? 0;
    setSecond((open) => open ?? { x: row.right + 3, y: row.top - rootHeight / 2 });
  };

  // The second menu takes the focus, then hands it to its first row once the rows are laid out.
  useEffect(() => {
    if (!second) return;
    const list = secondMenuRef.current;
    list?.focus();
    const rows = menuEntries(list, "menuitem-extra");
    if (!rows.length) return;
    secondIndex.current = 0;
    const timer = setTimeout(() => {
      rows[0]!.tabIndex = 0;
      rows[0]!.focus();
    }, 0);
    return () => clearTimeout(timer);
  }, [second]);

  const onSecondKeyDown = (event: KeyboardEvent<HTMLDivElement>) => {
    const rows = menuEntries(secondMenuRef.current, "menuitem-extra");
    const { index, consumed } = applyMenuKey(event.key, secondIndex.current, rows, closeSecond);
    secondIndex.current = index;
    if (!consumed) return;
    event.preventDefault();
    event.stopPropagation();
  };

  return (
    <>
      <BaseContextMenu
        context={context}
        rawPosition={rawPosition}
        closeFn={closeFirst}
        customVisibility={visible}
        disableKeyboardNav={Boolean(second)}
        rootRef={rootRef}
        readAloudButton={{ role: "menuitem" }}
        openMenuButton={{ role: "menuitem", onClick: openSecond }}
        addAreaButtonSlot={
          <MapCMMenuOption
            title="Add Area"
            onClick={() => {
              creatingAreaMode.activate();
              closeBoth();
            }}
          />
        }
        addTemplateButtonSlot={<MapCMMenuOption title="Add Template" showInfoButton={false} />}
        addPreviewButtonSlot={<MapCMMenuOption title="Add Preview" tooltipText="Add Preview" />}
        addButtonButtonSlot={<MapCMMenuOption title="Add Button" tooltipText={ADD_BUTTON_TOOLTIP} onClick={() => void handleAddButton()} />}
        openCommandInputButtonSlot={<MapCMMenuOption title="Add Command Input" tooltipText="Trigger Command Input" />}
      />
      {second && (
        <div style={{ display: "contents" }} onKeyDown={onSecondKeyDown}>
          <BaseContextMenu
            context="openMenu"
            rawPosition={second}
            closeFn={closeSecond}
            disableKeyboardNav
            menuRef={secondMenuRef}
            menu={{
              tabIndex: -1,
              children: SECOND_MENU_ROWS.map(({ title, act }) => (
                <MenuOption
                  key={title}
                  role="menuitem-extra"
                  tabIndex={-1}
                  title={title}
                  onClick={() => {
                    act();
                    closeBoth();
                  }}
                />
              )),
            }}
          />
        </div>
      )}
    </>
  );
}
