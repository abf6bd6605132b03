import type { ChangeEvent, CSSProperties, ReactNode, Ref } from "react";
import { mergeProps, useFocusRing } from "react-aria";
import { clsx } from "clsx";
import { PROJECT_CSS, isOn, passthrough, renderNode, variantClasses, type NodeOverride, type NodeProps, type Toggle } from "../runtime";
import sty from "./PlasmicTextInputFromTessil.module.css";

export type TextInputType = "text" | "password" | "hidden" | "number" | "date" | "datetime-local" | "time" | "email" | "tel";

export interface PlasmicTextInputFromTessilProps {
  showStartIcon?: Toggle<"showStartIcon">;
  showEndIcon?: Toggle<"showEndIcon">;
  isDisabled?: Toggle<"isDisabled">;
  color?: "dark" | "darker";
  customPadding?: "_02Em";
  context?: "sequenceCreationInput";
  size?: "small";
  placeholder?: string;
  value?: string;
  defaultValue?: string;
  name?: string;
  required?: boolean;
  autoFocus?: boolean;
  "aria-label"?: string;
  "aria-labelledby"?: string;
  onValueChange?: (value: string) => void;
  onChange?: (event: ChangeEvent<HTMLInputElement>) => void;
  type?: TextInputType;
  startIcon?: ReactNode;
  endIcon?: ReactNode;
  className?: string;
  style?: CSSProperties;
  ref?: Ref<HTMLDivElement>;
  /** Reaches the input element itself. */
  inputRef?: Ref<HTMLInputElement>;
  root?: NodeOverride;
  input?: NodeOverride;
  startIconContainer?: NodeOverride;
  endIconContainer?: NodeOverride;
  [passthrough: `data-${string}` | `on${string}`]: unknown;
}

export function PlasmicTextInputFromTessil(props: PlasmicTextInputFromTessilProps) {
  const { focusProps, isFocusVisible } = useFocusRing({ isTextInput: true });
  const disabled = isOn("isDisabled", props.isDisabled);
  const rootClass = clsx(
    PROJECT_CSS,
    sty.root,
    variantClasses(sty, {
      showStartIcon: props.showStartIcon,
      showEndIcon: props.showEndIcon,
      isDisabled: props.isDisabled,
      color: props.color,
      customPadding: props.customPadding,
      context: props.context,
      size: props.size,
    }),
    isFocusVisible && sty.focusVisible,
    props.className,
  );
  const inputOwn = mergeProps(focusProps, {
    ref: props.inputRef,
    className: sty.input,
    type: props.type ?? "text",
    placeholder: props.placeholder ?? "Enter something…",
    value: props.value,
    defaultValue: props.defaultValue,
    name: props.name,
    required: props.required,
    autoFocus: props.autoFocus,
    disabled,
    "aria-label": props["aria-label"],
    "aria-labelledby": props["aria-labelledby"],
    onChange: (event: ChangeEvent<HTMLInputElement>) => {
      props.onChange?.(event);
      props.onValueChange?.(event.target.value);
    },
  }) as NodeProps;
  const rootPassthrough = passthrough(props as Record<string, unknown>, ["onChange", "onValueChange", "aria-label", "aria-labelledby"]);
  return renderNode(
    "div",
    { ...rootPassthrough, ref: props.ref, className: rootClass, style: props.style, "data-plasmic-root": "" },
    props.root,
    <>
      {renderNode("div", { className: sty.startIconContainer }, props.startIconContainer, props.startIcon)}
      {renderNode("input", inputOwn, props.input)}
      {renderNode("div", { className: sty.endIconContainer }, props.endIconContainer, props.endIcon)}
    </>,
  );
}
