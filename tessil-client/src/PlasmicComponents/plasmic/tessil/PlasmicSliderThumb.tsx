import { useRef, type CSSProperties } from "react";
import { VisuallyHidden, mergeProps, useFocusRing, useSliderThumb } from "react-aria";
import type { SliderState } from "react-stately";
import { clsx } from "clsx";
import { renderNode, variantClasses, type NodeOverride } from "../runtime";
import sty from "./PlasmicSliderThumb.module.css";

export interface PlasmicSliderThumbProps {
  color?: "green";
  disabled?: boolean;
  autoFocus?: boolean;
  index?: number;
  className?: string;
  style?: CSSProperties;
  root?: NodeOverride;
  /** Given by the slider that holds the thumb. */
  sliderState?: SliderState;
  trackRef?: React.RefObject<HTMLDivElement | null>;
}

export function PlasmicSliderThumb(props: PlasmicSliderThumbProps) {
  if (!props.sliderState || !props.trackRef) return null;
  return <Thumb {...props} sliderState={props.sliderState} trackRef={props.trackRef} />;
}

function Thumb(props: PlasmicSliderThumbProps & { sliderState: SliderState; trackRef: React.RefObject<HTMLDivElement | null> }) {
  const inputRef = useRef<HTMLInputElement>(null);
  const index = props.index ?? 0;
  const { thumbProps, inputProps, isDragging } = useSliderThumb(
    { index, trackRef: props.trackRef, inputRef, isDisabled: props.disabled, autoFocus: props.autoFocus },
    props.sliderState,
  );
  const { focusProps, isFocusVisible } = useFocusRing();
  const className = clsx(sty.root, variantClasses(sty, { color: props.color }), isFocusVisible && sty.focusVisible, isDragging && sty.isDragging, props.className);
  return renderNode(
    "div",
    { ...thumbProps, className, style: { ...thumbProps.style, left: `${props.sliderState.getThumbPercent(index) * 100}%`, ...props.style } },
    props.root,
    <VisuallyHidden>
      <input ref={inputRef} {...mergeProps(inputProps, focusProps)} />
    </VisuallyHidden>,
  );
}
