/**
 * The link button of a stack ("item") and the bar of a collapsed area ("area"). Until the link
 * button is built, an item draws a plain card with its label.
 */
import type { CSSProperties } from "react";
import { useSnapshot } from "valtio";
import { themeStore } from "../../stores/themeStore";
import type { AreaData, ButtonItemData, ParentType } from "../../stores/types";
import type { ElementRenderArgs } from "../SlateEditor/slatetypes";
import { serializeSlateToText } from "../SlateEditor/slateUtils";
import { AreaButton } from "./AreaButton";

export interface MultiRoleButtonProps {
  /** The rendering arguments of the item's `Button` element. */
  props: ElementRenderArgs;
  type: "item" | "area";
  item?: ButtonItemData | AreaData;
  parent?: { parentId: string; parentType: ParentType };
  isSelected?: boolean;
  style?: CSSProperties;
}

const CARD_BACKGROUND = "linear-gradient(180deg, #353132 23%, #2B2627 70%)";

function ItemCard({ props, item, style }: MultiRoleButtonProps) {
  const { defaultColor } = useSnapshot(themeStore);
  const button = item as ButtonItemData | undefined;
  return (
    <div
      {...props.attributes}
      className="link-button"
      style={{
        padding: "8px 12px",
        borderRadius: 8,
        background: button?.style?.fillColor ?? CARD_BACKGROUND,
        color: button?.style?.textColor ?? defaultColor,
        whiteSpace: "nowrap",
        overflow: "hidden",
        textOverflow: "ellipsis",
        ...style,
      }}
    >
      {serializeSlateToText([props.element as never])}
    </div>
  );
}

export function MultiRoleButton(props: MultiRoleButtonProps) {
  if (props.type === "item") return <ItemCard {...props} />;
  if (props.type === "area" && props.item) return <AreaButton area={props.item as AreaData} />;
  return null;
}
