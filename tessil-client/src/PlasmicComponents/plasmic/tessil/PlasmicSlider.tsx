import { Children, cloneElement, isValidElement, useRef, type CSSProperties, type ReactElement, type ReactNode } from "react";
import { useNumberFormatter, useSlider } from "react-aria";
import { useSliderState } from "react-stately";
import { clsx } from "clsx";
import { PROJECT_CSS, passthrough, renderNode, slot, variantClasses, type NodeOverride } from "../runtime";
import { PlasmicDescription } from "./PlasmicDescription";
import { PlasmicSliderThumb, type PlasmicSliderThumbProps } from "./PlasmicSliderThumb";
import sty from "./PlasmicSlider.module.css";

export interface PlasmicSliderProps {
  size?: "small";
  color?: "green";
  showLabel?: boolean;
  showOutputText?: boolean;
  showDescription?: boolean;
  step?: number;
  minValue?: number;
  maxValue?: number;
  initialValue?: number;
  outputText?: ReactNode;
  filled?: boolean;
  disabled?: boolean;
  onChange?: (value: number) => void;
  ariaLabel?: string;
  label?: ReactNode;
  description?: ReactNode;
  thumbs?: ReactNode;
  className?: string;
  style?: CSSProperties;
  root?: NodeOverride;
  labelRow?: NodeOverride;
  output?: NodeOverride;
  track?: NodeOverride;
  fill?: NodeOverride;
  descriptionNode?: NodeOverride;
  [passthrough: `data-${string}`]: unknown;
}

/** The starting value held inside the range, so a stray initial value never leaves the track. */
export function clampToRange(value: number, min: number, max: number): number {
  if (!Number.isFinite(value)) return min;
  return Math.min(max, Math.max(min, value));
}

export function PlasmicSlider(props: PlasmicSliderProps) {
  const minValue = props.minValue ?? 0;
  const maxValue = props.maxValue ?? 100;
  const numberFormatter = useNumberFormatter();
  const label = slot(props.label, "Label");
  const options = {
    minValue,
    maxValue,
    step: props.step ?? 1,
    defaultValue: [clampToRange(props.initialValue ?? 50, minValue, maxValue)],
    isDisabled: props.disabled,
    onChange: (values: number | number[]) => props.onChange?.(Array.isArray(values) ? values[0]! : values),
    label: props.showLabel === false ? undefined : label,
    "aria-label": props.ariaLabel,
  };
  const state = useSliderState({ ...options, numberFormatter });
  const trackRef = useRef<HTMLDivElement>(null);
  const { groupProps, trackProps, labelProps, outputProps } = useSlider(options, state, trackRef);

  const className = clsx(
    PROJECT_CSS,
    sty.root,
    variantClasses(sty, { size: props.size, color: props.color, isDisabled: props.disabled }),
    props.className,
  );
  const thumbs = slot(props.thumbs, <PlasmicSliderThumb color="green" />);
  let index = 0;
  const boundThumbs = Children.map(thumbs, (thumb) =>
    isValidElement(thumb)
      ? cloneElement(thumb as ReactElement<PlasmicSliderThumbProps>, { sliderState: state, trackRef, index: index++, disabled: props.disabled })
      : thumb,
  );
  const showOutput = props.showOutputText !== false;
  return renderNode(
    "div",
    { ...passthrough(props as Record<string, unknown>, ["onChange"]), ...groupProps, className, style: props.style, "data-plasmic-root": "" },
    props.root,
    <>
      {props.showLabel !== false &&
        renderNode(
          "div",
          { className: sty.labelRow },
          props.labelRow,
          <>
            <label {...labelProps}>{label}</label>
            {showOutput && renderNode("output", { ...outputProps, className: sty.output }, props.output, props.outputText ?? state.getThumbValueLabel(0))}
          </>,
        )}
      {renderNode(
        "div",
        { ...trackProps, ref: trackRef, className: sty.track },
        props.track,
        <>
          <div className={sty.rail} />
          {props.filled !== false && renderNode("div", { className: sty.fill, style: { width: `${state.getThumbPercent(0) * 100}%` } }, props.fill)}
          {boundThumbs}
        </>,
      )}
      {props.showDescription && renderNode(PlasmicDescription, {}, props.descriptionNode, props.description)}
    </>,
  );
}
