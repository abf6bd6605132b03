import type { CSSProperties, KeyboardEvent, MouseEvent, ReactNode, Ref } from "react";
import { clsx } from "clsx";
import type { ContextMenuContext } from "../../../stores/types";
import { MenuOption } from "../../MenuOption";
import { PROJECT_CSS, isOn, passthrough, renderNode, slot, variantClasses, type NodeOverride, type Toggle } from "../runtime";
import { ChevronRightSvgIcon } from "./icons/PlasmicIcon__ChevronRightSvg";
import { SequenceIcon } from "./icons/PlasmicIcon__SequenceIcon";
import { StarOutlineIcon, StarSolidIcon } from "./icons/PlasmicIcon__StarIcon";
import { SystemDotsVerticalIcon } from "./icons/PlasmicIcon__SystemDotsVertical";
import sty from "./PlasmicContextMenu.module.css";

/** The entry rows of the design, in display order. */
export const CONTEXT_MENU_ENTRIES = [
  "readAloudButton",
  "addToSequenceButton",
  "removeFromSequenceButton",
  "openInNewWindowButton",
  "shareButton",
  "addToQuickAccessButton",
  "renameButton",
  "changeIconButton",
  "deleteButton",
  "openMenuButton",
] as const;
export type ContextMenuEntry = (typeof CONTEXT_MENU_ENTRIES)[number];

/** The add rows of the canvas menu, filled by the menu itself. */
export const CONTEXT_MENU_ADD_SLOTS = [
  "addAreaButtonSlot",
  "addTemplateButtonSlot",
  "addPreviewButtonSlot",
  "addButtonButtonSlot",
  "openCommandInputButtonSlot",
] as const;
export type ContextMenuAddSlot = (typeof CONTEXT_MENU_ADD_SLOTS)[number];

export interface PlasmicContextMenuVariants {
  context?: ContextMenuContext;
  isHidden?: Toggle<"isHidden">;
  isMetadataHidden?: Toggle<"isMetadataHidden">;
  isMultipleLargeItemsSelected?: Toggle<"isMultipleLargeItemsSelected">;
  isInQuickAccess?: Toggle<"isInQuickAccess">;
  isInSequence?: Toggle<"isInSequence">;
  isHidingFeatures?: Toggle<"isHidingFeatures">;
}

export type PlasmicContextMenuProps = PlasmicContextMenuVariants &
  Partial<Record<ContextMenuEntry, NodeOverride>> &
  Partial<Record<ContextMenuAddSlot, ReactNode>> & {
    customComponentSlot?: ReactNode;
    titleIcon?: ReactNode;
    title?: ReactNode;
    createdAtDate?: ReactNode;
    className?: string;
    style?: CSSProperties;
    tabIndex?: number;
    id?: string;
    ref?: Ref<HTMLDivElement>;
    onClick?: (event: MouseEvent<HTMLDivElement>) => void;
    onMouseDown?: (event: MouseEvent<HTMLDivElement>) => void;
    onKeyDown?: (event: KeyboardEvent<HTMLDivElement>) => void;
    root?: NodeOverride;
    menuContainer?: NodeOverride;
    customComponent?: NodeOverride;
    menu?: NodeOverride;
    [passthrough: `data-${string}` | `aria-${string}`]: unknown;
  };

/** Whether the context shows an entry (every context not named hides it). */
function entryShown(entry: ContextMenuEntry, context: ContextMenuContext | undefined, inSequence: boolean): boolean {
  switch (entry) {
    case "readAloudButton":
      return context === "selectedItems";
    case "addToSequenceButton":
      return context === "mapshotItem" && !inSequence;
    case "removeFromSequenceButton":
      return context === "mapshotItem" && inSequence;
    case "openInNewWindowButton":
    case "shareButton":
    case "changeIconButton":
      return context === "largeItem";
    case "addToQuickAccessButton":
      return context === "largeItem" || context === "quickAccess";
    case "renameButton":
    case "deleteButton":
      return context === "largeItem" || context === "mapshotItem" || context === "sequenceItem";
    case "openMenuButton":
      return context === "nothingSelected";
  }
}

const ADD_TEXTS: Record<ContextMenuAddSlot, string> = {
  addAreaButtonSlot: "Add Area",
  addTemplateButtonSlot: "Add Template",
  addPreviewButtonSlot: "Add Preview",
  addButtonButtonSlot: "Add Button",
  openCommandInputButtonSlot: "Add Command Input",
};

/**
 * The context menu design: an optional custom slot (the pickers) above the entry list. The
 * context chooses the entries; menus fill an entry through an override of its name.
 */
export function PlasmicContextMenu(props: PlasmicContextMenuProps) {
  const context = props.context;
  const inQuickAccess = isOn("isInQuickAccess", props.isInQuickAccess);
  const inSequence = isOn("isInSequence", props.isInSequence);
  const custom = context === "customComponent";
  const className = clsx(
    PROJECT_CSS,
    sty.root,
    variantClasses(sty, {
      context,
      isHidden: props.isHidden,
      isMetadataHidden: props.isMetadataHidden,
      isMultipleLargeItemsSelected: props.isMultipleLargeItemsSelected,
      isInQuickAccess: props.isInQuickAccess,
      isInSequence: props.isInSequence,
      isHidingFeatures: props.isHidingFeatures,
    }),
    props.className,
  );

  const entry = (name: ContextMenuEntry, title: string, icon?: ReactNode, extra: Record<string, unknown> = {}) =>
    entryShown(name, context, inSequence) ? renderNode(MenuOption, { key: name, title, icon, className: sty.entry, ...extra }, props[name]) : null;
  const showTitle = context === "largeItem" || context === "mapshotItem" || context === "sequenceItem";

  const entries = (
    <>
      {showTitle && (
        <div className={sty.titleBlock}>
          <div className={sty.titleRow}>
            {context === "largeItem" && <span className={sty.titleIcon}>{props.titleIcon}</span>}
            <span className={sty.title}>{props.title}</span>
          </div>
          {context === "largeItem" && (
            <div className={sty.createdAt}>
              <span>created at:</span>
              <span>{props.createdAtDate}</span>
            </div>
          )}
        </div>
      )}
      {entry("readAloudButton", "Read aloud")}
      {entry("addToSequenceButton", "Add to Sequence", <SequenceIcon />)}
      {entry("removeFromSequenceButton", "Remove from Sequence", <SequenceIcon />)}
      {entry("openInNewWindowButton", "Open In New Window", <ChevronRightSvgIcon />)}
      {entry("shareButton", "Share")}
      {context === "nothingSelected" &&
        CONTEXT_MENU_ADD_SLOTS.map((name) => (
          <div key={name} className={sty.addSlot}>
            {slot(props[name], <MenuOption iconType="plusIcon" title={ADD_TEXTS[name]} />)}
          </div>
        ))}
      {entry(
        "addToQuickAccessButton",
        inQuickAccess ? "remove from QuickAccess" : "add to QuickAccess",
        inQuickAccess ? <StarSolidIcon /> : <StarOutlineIcon />,
      )}
      {entry("renameButton", "Rename")}
      {entry("changeIconButton", "Change Icon")}
      {entry("deleteButton", "Delete")}
      {entry("openMenuButton", "Open menu", <SystemDotsVerticalIcon />, { isExpandable: true })}
    </>
  );

  return renderNode(
    "div",
    {
      ...passthrough(props as Record<string, unknown>),
      ref: props.ref,
      className,
      style: props.style,
      "data-plasmic-root": "",
    },
    props.root,
    renderNode(
      "div",
      { className: sty.menuContainer },
      props.menuContainer,
      <>
        {custom && renderNode("div", { className: sty.customComponent }, props.customComponent, props.customComponentSlot)}
        {!custom && renderNode("div", { id: "context-menu", className: sty.menu }, props.menu, entries)}
      </>,
    ),
  );
}
