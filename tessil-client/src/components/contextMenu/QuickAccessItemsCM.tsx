import { useState } from "react";
import { useUpdateQuickAccess } from "../../hooks/dashboard/useUpdateQuickAccess";
import { BaseContextMenu } from "./BaseContextMenu";
import { itemId, itemKind, type DashboardItem } from "./largeItem/menuTargets";
import type { ManagedMenuProps } from "./menuProps";
import { useDecline, useItemInContext } from "./useItemInContext";

/**
 * The menu of a quick-access row: its one entry takes the row's map or folder out of quick
 * access. The lists hold only items in quick access, so the entry always removes.
 */
export function QuickAccessItemsCM({ context, rawPosition, closeFn }: ManagedMenuProps) {
  const { item } = useItemInContext<DashboardItem>();
  const [position] = useState(rawPosition);
  const { updateItem } = useUpdateQuickAccess();
  useDecline(!item, closeFn);
  if (!item) return null;
  return (
    <BaseContextMenu
      context={context}
      rawPosition={position}
      closeFn={closeFn}
      isInQuickAccess
      addToQuickAccessButton={{
        role: "menuitem",
        onClick: () => {
          updateItem(itemKind(item), itemId(item), true);
          closeFn();
        },
      }}
    />
  );
}
