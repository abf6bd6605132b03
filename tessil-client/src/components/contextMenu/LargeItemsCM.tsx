import { useRef, useState, type CSSProperties } from "react";
import { toast } from "sonner";
import { useChangeItemIcon } from "../../hooks/dashboard/useChangeItemIcon";
import { useUpdateQuickAccess } from "../../hooks/dashboard/useUpdateQuickAccess";
import { dashboardStore } from "../../stores/dashboardStore";
import { contextMenuStore, setContextMenuForItem, setItemInContext } from "../../stores/generalStore";
import type { FolderData, IconType } from "../../stores/types";
import { EmojiAndIconSelectorWrapper } from "../EmojiAndIconSelector/EmojiAndIconSelectorWrapper";
import { FolderMapIconRenderer } from "../EmojiAndIconSelector/FolderMapIconRenderer";
import { BaseContextMenu } from "./BaseContextMenu";
import { createdAtText } from "./largeItem/createdAtText";
import { itemId, itemKind, menuTargets, targetCount, type DashboardItem } from "./largeItem/menuTargets";
import { openCardInNewWindow } from "./largeItem/openCardInNewWindow";
import { currentWindow, pickerPosition } from "./largeItem/pickerPosition";
import { useDeleteCards } from "./largeItem/useDeleteCards";
import { useDecline, useItemInContext } from "./useItemInContext";
import type { ManagedMenuProps } from "./menuProps";

export const ONLY_ONE_ITEM_TOAST = "Please select only one item";

/** The card menus' look: larger than the canvas menu, on a blurred translucent ground. */
export const CARD_MENU_STYLE: CSSProperties = {
  transform: "scale(1.28)",
  transformOrigin: "top left",
  minWidth: 220,
  background: "rgba(53, 49, 50, 0.7)",
  backdropFilter: "blur(8px)",
  borderRadius: "1rem",
};

const entry = (onClick?: () => void) => ({ role: "menuitem", onClick });

/**
 * The menu of a dashboard card, and the icon picker it turns into. It acts on the selection
 * when the right-clicked card is part of it, else on that card alone (taken when it opens).
 */
export function LargeItemsCM({ context, rawPosition, closeFn }: ManagedMenuProps) {
  const { item, previous } = useItemInContext<DashboardItem>();
  // The menu stays where it was built, whatever later writes of the state say.
  const [position] = useState(rawPosition);
  const declined = item === undefined || isMonthlyFolder(item);
  const opening = useRef<{ item: DashboardItem; targets: ReturnType<typeof menuTargets> } | null>(null);
  if (item && opening.current?.item !== item) opening.current = { item, targets: menuTargets(dashboardStore, item) };
  const { updateItem } = useUpdateQuickAccess();
  const { editItemIcon } = useChangeItemIcon();
  const deleteCards = useDeleteCards();

  // No item, or a daily-notes or tasks folder: no menu, and the state is cleared so nothing stays blocked.
  useDecline(declined, closeFn);
  if (!item || declined) return null;

  const kind = itemKind(item);
  const id = itemId(item);
  const targets = opening.current!.targets;
  const count = targetCount(targets);

  if (context === "customComponent") {
    const onIconSelect = (icon: IconType) => {
      setItemInContext({ ...item, icon });
      closeFn();
      editItemIcon(kind, id, icon);
    };
    const onIconColorSelect = (color: string) => {
      if (item.icon?.type !== "icon") return;
      setItemInContext({ ...item, icon: { ...item.icon, color } });
      setContextMenuForItem({ position: pickerPosition(contextMenuStore.position, currentWindow()), context: "customComponent", mode: "updatingEmojiAndIcon" });
    };
    const onOutside = () => {
      if (previous && item.icon && previous.icon?.color !== item.icon.color) editItemIcon(kind, id, item.icon);
    };
    return (
      <BaseContextMenu
        context={context}
        rawPosition={position}
        closeFn={closeFn}
        handleOutsideContextClick={onOutside}
        customComponentSlot={<EmojiAndIconSelectorWrapper onIconSelect={onIconSelect} onIconColorSelect={onIconColorSelect} />}
      />
    );
  }

  const onlyOne = (act: () => void) => () => {
    if (count === 1) act();
    else {
      toast.error(ONLY_ONE_ITEM_TOAST);
      closeFn();
    }
  };

  return (
    <BaseContextMenu
      context={context}
      rawPosition={position}
      closeFn={closeFn}
      style={CARD_MENU_STYLE}
      isInQuickAccess={Boolean(item.isInQuickAccess)}
      title={count > 1 ? `${count} items selected` : (item.name ?? "")}
      titleIcon={count <= 1 && item.icon?.name ? <FolderMapIconRenderer icon={item.icon} /> : null}
      createdAtDate={createdAtText(item.createdAt)}
      openInNewWindowButton={entry(() => {
        openCardInNewWindow(kind, id);
        closeFn();
      })}
      shareButton={entry()}
      addToQuickAccessButton={entry(() => {
        updateItem(kind, id, item.isInQuickAccess);
        closeFn();
      })}
      renameButton={entry(
        onlyOne(() => {
          dashboardStore.largeItems.itemToRename = item;
          closeFn();
        }),
      )}
      changeIconButton={entry(
        onlyOne(() => {
          setContextMenuForItem({ position: pickerPosition(contextMenuStore.position, currentWindow()), context: "customComponent", mode: "updatingEmojiAndIcon" });
          setItemInContext(item);
        }),
      )}
      deleteButton={entry(() => {
        closeFn();
        deleteCards(targets);
      })}
    />
  );
}

const isMonthlyFolder = (item: DashboardItem) => itemKind(item) === "folder" && (item as FolderData).folderType != null;
