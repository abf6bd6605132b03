import type { CSSProperties, MouseEvent, ReactNode, Ref } from "react";
import { clsx } from "clsx";
import { PROJECT_CSS, isOn, passthrough, renderNode, slot, variantClasses, type NodeOverride, type Toggle } from "../runtime";
import { PlasmicInfoButton } from "./PlasmicInfoButton";
import { PlusIcon } from "./icons/PlasmicIcon__PlusIcon";
import { SystemDotsVerticalIcon } from "./icons/PlasmicIcon__SystemDotsVertical";
import sty from "./PlasmicMenuOption.module.css";

export interface PlasmicMenuOptionProps {
  iconType?: "_default" | "plusIcon";
  isShowingInfoButton?: Toggle<"isShowingInfoButton">;
  isExpandable?: Toggle<"isExpandable">;
  isAlignmentOptions?: Toggle<"isAlignmentOptions">;
  /** The row's text; "Show more" without one. */
  title?: ReactNode;
  /** The left glyph (hidden with the plus look or the alignment look). */
  icon?: ReactNode;
  /** The plus glyph of the plus look. */
  icon3?: ReactNode;
  /** The area on the right, shown with `isShowingInfoButton`. */
  infoButtonSlot?: ReactNode;
  /** The alignment controls shown at the end of the row with `isAlignmentOptions`. */
  alignmentBlock?: ReactNode;
  role?: string;
  tabIndex?: number;
  onClick?: (event: MouseEvent<HTMLButtonElement>) => void;
  className?: string;
  style?: CSSProperties;
  ref?: Ref<HTMLButtonElement>;
  root?: NodeOverride;
  iconContainer?: NodeOverride;
  titleContainer?: NodeOverride;
  infoButtonContainer?: NodeOverride;
  [passthrough: `data-${string}` | `aria-${string}`]: unknown;
}

/** One row of a context menu: glyph, title, info area, laid out left to right. */
export function PlasmicMenuOption(props: PlasmicMenuOptionProps) {
  const plus = props.iconType === "plusIcon";
  const alignment = isOn("isAlignmentOptions", props.isAlignmentOptions);
  const showInfo = isOn("isShowingInfoButton", props.isShowingInfoButton);
  const className = clsx(
    PROJECT_CSS,
    sty.root,
    variantClasses(sty, {
      iconType: props.iconType,
      isShowingInfoButton: props.isShowingInfoButton,
      isExpandable: props.isExpandable,
      isAlignmentOptions: props.isAlignmentOptions,
    }),
    props.className,
  );
  return renderNode(
    "button",
    {
      ...passthrough(props as Record<string, unknown>),
      type: "button",
      role: props.role,
      tabIndex: props.tabIndex,
      onClick: props.onClick,
      ref: props.ref,
      className,
      style: props.style,
      "data-plasmic-root": "",
    },
    props.root,
    <>
      {!alignment &&
        renderNode(
          "span",
          { className: sty.iconContainer, "aria-hidden": true },
          props.iconContainer,
          plus ? slot(props.icon3, <PlusIcon className={sty.glyph} />) : slot(props.icon, <SystemDotsVerticalIcon className={sty.glyph} />),
        )}
      {renderNode("span", { className: sty.title }, props.titleContainer, slot(props.title, "Show more"))}
      {showInfo && renderNode("span", { className: sty.infoButtonContainer }, props.infoButtonContainer, slot(props.infoButtonSlot, <PlasmicInfoButton />))}
      {alignment && <span className={sty.alignmentBlock}>{props.alignmentBlock}</span>}
    </>,
  );
}
