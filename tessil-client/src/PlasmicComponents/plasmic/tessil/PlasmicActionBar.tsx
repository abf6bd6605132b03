import type { CSSProperties, ReactNode, Ref } from "react";
import { ArrowBigUp, BetweenHorizontalStart, Copy, EllipsisVertical, House, ImagePlus, Search, VectorSquare } from "lucide-react";
import { clsx } from "clsx";
import { ActionBarButton } from "../../ActionBarButton";
import { FloatingBar } from "../../FloatingBar";
import { PROJECT_CSS, renderNode, type NodeOverride } from "../runtime";

/** `initialWithSequenceToggleButton` shows the sequence switch; `initial` hides it. */
export type ActionBarSet = "initial" | "initialWithSequenceToggleButton";

export interface PlasmicActionBarProps {
  sets?: ActionBarSet;
  className?: string;
  style?: CSSProperties;
  ref?: Ref<HTMLDivElement>;
  root?: NodeOverride;
  homeButton?: NodeOverride;
  insertModeButton?: NodeOverride;
  shiftButton?: NodeOverride;
  copyButton?: NodeOverride;
  areaCreationButton?: NodeOverride;
  screenshotCreationButton?: NodeOverride;
  sequenceToggleSwitch?: NodeOverride;
  searchButton?: NodeOverride;
  moreButton?: NodeOverride;
}

const filled = { fill: "currentColor", fillOpacity: 0.35 };

/** The bar's buttons from left to right, each a named node the caller overrides. */
export function PlasmicActionBar(props: PlasmicActionBarProps) {
  const sets = props.sets ?? "initial";
  const button = (name: string, own: Record<string, unknown>, override: NodeOverride): ReactNode =>
    renderNode(ActionBarButton, { key: name, "data-node": name, ...own }, override);
  return (
    <FloatingBar
      backgroundStyle="darker"
      cornerRadius="_20"
      padding="_22"
      overflowShow
      className={clsx(PROJECT_CSS, props.className)}
      style={props.style}
      ref={props.ref}
      root={props.root}
      data-sets={sets}
    >
      {button("homeButton", { icon: <House /> }, props.homeButton)}
      {button("insertModeButton", { icon: <BetweenHorizontalStart /> }, props.insertModeButton)}
      {button("shiftButton", { icon: <ArrowBigUp /> }, props.shiftButton)}
      {button("copyButton", { icon: <Copy /> }, props.copyButton)}
      {button("areaCreationButton", { icon: <VectorSquare />, filledIcon: <VectorSquare {...filled} /> }, props.areaCreationButton)}
      {button("screenshotCreationButton", { icon: <ImagePlus />, filledIcon: <ImagePlus {...filled} /> }, props.screenshotCreationButton)}
      {sets === "initialWithSequenceToggleButton" ? renderNode("div", { key: "sequenceToggleSwitch", "data-node": "sequenceToggleSwitch" }, props.sequenceToggleSwitch) : null}
      {button("searchButton", { icon: <Search /> }, props.searchButton)}
      {button("moreButton", { icon: <EllipsisVertical />, isThinned: true }, props.moreButton)}
    </FloatingBar>
  );
}
