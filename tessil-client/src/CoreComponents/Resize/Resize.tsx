/**
 * The item resizer's place in the frame: until its handles are drawn, a relatively placed box
 * as wide as the item's width, else the theme's item width.
 */
import type { ReactNode } from "react";
import { themeStore } from "../../stores/themeStore";
import type { ItemData } from "../../stores/types";
import type { NoteStates } from "../Item/noteStates";

export interface ResizeProps {
  item: ItemData;
  isEditing: boolean;
  parentID: string;
  actionRef: NoteStates;
  mapId: string;
  isSelected: boolean;
  children: ReactNode;
}

export function Resize({ item, children }: ResizeProps) {
  return <div style={{ position: "relative", width: item.style?.customWidth ?? themeStore.defaultItemWidth }}>{children}</div>;
}
