import type { CSSProperties, ReactNode } from "react";
import { clsx } from "clsx";
import { PROJECT_CSS, passthrough, renderNode, variantClasses, type NodeOverride, type Toggle } from "../runtime";
import sty from "./PlasmicEmojiAndIconSelection.module.css";

/** The colour swatches of the picker, in their row's order. */
export const SWATCH_NODES = [
  "linearLightGrey", "linearMediumGrey", "linearLavender", "linearTeal", "linearMintGreen", "tessilGreen",
  "linearYellow", "linearOrange", "linearLightPink", "linearRed", "eggshell", "raveloLogoBlue",
] as const;

// eslint-disable-next-line @typescript-eslint/no-unused-vars -- the frame nodes are listed once, as the source of their names' type
const FRAME_NODES = [
  "root", "container", "tabsFrame", "tabsContainer", "emojiTabButton", "iconsTabButton", "header", "content",
  "searchFrame", "colorPalette", "colorContainer", "iconDisplayFrame", "resultsFrame", "resultsTitle", "resultsContainer",
  "frequentlyUsedFrame", "frequentlyUsedTitle", "frequentlyUsedIconsContainer", "mainIconOverview", "cabanaIconsFrame",
  "cabanaIconsTitle", "cabanaIconsContainer", "microsoftIconsFrame", "microsoftIconsTitle", "microsoftFluentIconsContainer",
  "selectedIconFrame", "selectedIconNameContainer",
] as const;

type NodeName = (typeof FRAME_NODES)[number] | (typeof SWATCH_NODES)[number];

export type PlasmicEmojiAndIconSelectionProps = {
  isShowigResults?: Toggle<"isShowigResults">;
  searchSlot?: ReactNode;
  emojiSelectionSlot?: ReactNode;
  resultsSlot?: ReactNode;
  frequentlyUsedIconsSlot?: ReactNode;
  cabanaIconsSlot?: ReactNode;
  microsoftFluentIconsSlot?: ReactNode;
  iconStyleSelectionSlot?: ReactNode;
  selectedIconNameSlot?: ReactNode;
  className?: string;
  style?: CSSProperties;
  [passthrough: `data-${string}`]: unknown;
} & { [Node in NodeName]?: NodeOverride };

/** The frame of the emoji and icon picker; the caller fills the slots and wires the nodes. */
export function PlasmicEmojiAndIconSelection(props: PlasmicEmojiAndIconSelectionProps) {
  const node = (name: NodeName, tag: "div" | "button", children?: ReactNode, own: Record<string, unknown> = {}) =>
    renderNode(tag, { className: sty[name], "data-node": name, ...own }, props[name], children);
  const tab = (name: "emojiTabButton" | "iconsTabButton", label: string, selected: boolean) =>
    node(name, "button", label, { className: clsx(sty.tabButton, sty[name]), type: "button", role: "tab", "aria-selected": selected });
  const section = (frame: NodeName, title: NodeName, titleText: string, container: NodeName, content: ReactNode) =>
    node(frame, "div", <>{node(title, "div", titleText, { className: sty.sectionTitle })}{node(container, "div", content, { className: sty.iconGrid })}</>);

  const rootClass = clsx(PROJECT_CSS, sty.root, variantClasses(sty, { isShowigResults: props.isShowigResults }), props.className);
  return renderNode(
    "div",
    { ...passthrough(props as Record<string, unknown>), className: rootClass, style: props.style, "data-plasmic-root": "", "data-node": "root" },
    props.root,
    node(
      "container",
      "div",
      <>
        {node("tabsFrame", "div", node("tabsContainer", "div", <>{tab("emojiTabButton", "Emojis", false)}{tab("iconsTabButton", "Icons", true)}</>, { role: "tablist" }))}
        {node(
          "header",
          "div",
          <>
            {node("searchFrame", "div", props.searchSlot)}
            {node(
              "colorPalette",
              "div",
              node("colorContainer", "div", SWATCH_NODES.map((swatch) => (
                <span key={swatch}>{node(swatch, "div", undefined, { className: clsx(sty.swatch, sty[swatch]) })}</span>
              ))),
            )}
          </>,
        )}
        {node(
          "content",
          "div",
          <>
            {props.emojiSelectionSlot}
            {node(
              "iconDisplayFrame",
              "div",
              <>
                {section("resultsFrame", "resultsTitle", "Results", "resultsContainer", props.resultsSlot)}
                {section("frequentlyUsedFrame", "frequentlyUsedTitle", "Frequently Used", "frequentlyUsedIconsContainer", props.frequentlyUsedIconsSlot)}
                {node(
                  "mainIconOverview",
                  "div",
                  <>
                    {section("cabanaIconsFrame", "cabanaIconsTitle", "Cabana", "cabanaIconsContainer", props.cabanaIconsSlot)}
                    {section("microsoftIconsFrame", "microsoftIconsTitle", "Microsoft", "microsoftFluentIconsContainer", props.microsoftFluentIconsSlot)}
                  </>,
                )}
              </>,
            )}
          </>,
        )}
        {node("selectedIconFrame", "div", <>{props.iconStyleSelectionSlot}{node("selectedIconNameContainer", "div", props.selectedIconNameSlot)}</>)}
      </>,
    ),
  );
}
