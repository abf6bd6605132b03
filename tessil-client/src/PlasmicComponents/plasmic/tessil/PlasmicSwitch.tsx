import { useRef, type CSSProperties, type ReactNode } from "react";
import { VisuallyHidden, mergeProps, useFocusRing, useSwitch } from "react-aria";
import { useToggleState } from "react-stately";
import { clsx } from "clsx";
import { PROJECT_CSS, passthrough, renderNode, slot, variantClasses, type NodeOverride, type Toggle } from "../runtime";
import { PlasmicDescription } from "./PlasmicDescription";
import sty from "./PlasmicSwitch.module.css";

export interface PlasmicSwitchProps {
  hideLabel?: Toggle<"hideLabel">;
  size?: "small" | "medium" | "large" | "larger";
  showLabel?: boolean;
  showDescription?: boolean;
  autoFocus?: boolean;
  isSelected?: boolean;
  defaultSelected?: boolean;
  disabled?: boolean;
  readOnly?: boolean;
  ariaLabel?: string;
  onChange?: (isSelected: boolean) => void;
  label?: ReactNode;
  description?: ReactNode;
  className?: string;
  style?: CSSProperties;
  root?: NodeOverride;
  track?: NodeOverride;
  thumb?: NodeOverride;
  labelContainer?: NodeOverride;
  descriptionNode?: NodeOverride;
  [passthrough: `data-${string}`]: unknown;
}

export function PlasmicSwitch(props: PlasmicSwitchProps) {
  const options = {
    isSelected: props.isSelected,
    defaultSelected: props.defaultSelected,
    onChange: props.onChange,
    isDisabled: props.disabled ?? false,
    isReadOnly: props.readOnly,
    autoFocus: props.autoFocus ?? false,
    "aria-label": props.ariaLabel,
    children: props.showLabel === false ? undefined : slot(props.label, "Label"),
  };
  const state = useToggleState(options);
  const inputRef = useRef<HTMLInputElement>(null);
  const { inputProps } = useSwitch(options, state, inputRef);
  const { focusProps, isFocusVisible } = useFocusRing();
  const className = clsx(
    PROJECT_CSS,
    sty.root,
    variantClasses(sty, { hideLabel: props.hideLabel, size: props.size, isSelected: state.isSelected, isDisabled: props.disabled }),
    isFocusVisible && sty.focusVisible,
    props.className,
  );
  return renderNode(
    "label",
    { ...passthrough(props as Record<string, unknown>, ["onChange"]), className, style: props.style, "data-plasmic-root": "" },
    props.root,
    <>
      <span className={sty.row}>
        <VisuallyHidden>
          <input {...mergeProps(inputProps, focusProps)} ref={inputRef} />
        </VisuallyHidden>
        {renderNode("span", { className: sty.track, "aria-hidden": true }, props.track, renderNode("span", { className: sty.thumb }, props.thumb))}
        {props.showLabel !== false && renderNode("span", { className: sty.label }, props.labelContainer, slot(props.label, "Label"))}
      </span>
      {props.showDescription && renderNode(PlasmicDescription, {}, props.descriptionNode, props.description)}
    </>,
  );
}
