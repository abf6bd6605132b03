import type { ReactNode, Ref } from "react";
import { mergeProps, useButton, useFocusRing, useLink, useObjectRef } from "react-aria";
import { clsx } from "clsx";
import { PROJECT_CSS, isOn, passthrough, renderNode, slot, variantClasses, type NodeOverride, type StyleModule, type Toggle } from "../runtime";
import sty from "./PlasmicButton.module.css";

export type ButtonShape = "rounded" | "round" | "sharp" | "somewhatRounded";
export type ButtonSize = "compact" | "minimal" | "medium" | "smaller" | "smaller2" | "smaller3";
export type ButtonColor =
  | "blue" | "green" | "yellow" | "red" | "sand" | "white"
  | "softBlue" | "softGreen" | "softYellow" | "softRed" | "softSand"
  | "clear" | "link" | "darkGrey" | "tessilGreen" | "transparentThing";
export type ButtonUseCase = "showIconButton" | "folderMapCreation";

export interface PlasmicButtonProps<UseCase extends string = ButtonUseCase> {
  showStartIcon?: Toggle<"showStartIcon">;
  showEndIcon?: Toggle<"showEndIcon">;
  isDisabled?: Toggle<"isDisabled">;
  shape?: ButtonShape;
  size?: ButtonSize;
  color?: ButtonColor;
  useCases?: UseCase;
  children?: ReactNode;
  startIcon?: ReactNode;
  endIcon?: ReactNode;
  /** An address: the button becomes a link to it. */
  link?: string;
  submitsForm?: boolean;
  /** Open the link in a new tab. */
  target?: boolean;
  onPress?: () => void;
  onClick?: (event: React.MouseEvent<HTMLElement>) => void;
  className?: string;
  style?: React.CSSProperties;
  ref?: Ref<HTMLButtonElement | HTMLAnchorElement>;
  root?: NodeOverride;
  startIconContainer?: NodeOverride;
  contentContainer?: NodeOverride;
  endIconContainer?: NodeOverride;
  [passthrough: `data-${string}` | `aria-${string}`]: unknown;
}

interface ButtonLook {
  sty: StyleModule;
  defaultChildren: ReactNode;
  /** Extra named nodes after the content (the brand button's plus sign). */
  extraNodes?: (props: Record<string, unknown>) => ReactNode;
}

/** The button tree, shared by the general and the brand-styled buttons. */
export function renderButton(look: ButtonLook, props: PlasmicButtonProps<string>) {
  return <ButtonTree look={look} props={props} />;
}

function ButtonTree({ look, props }: { look: ButtonLook; props: PlasmicButtonProps<string> }) {
  const { sty } = look;
  const disabled = isOn("isDisabled", props.isDisabled);
  const elementRef = useObjectRef(props.ref as Ref<HTMLElement> | undefined);
  const isLink = typeof props.link === "string" && props.link !== "";
  const handlers = { isDisabled: disabled, onPress: props.onPress };
  const { buttonProps } = useButton(
    { ...handlers, elementType: "button", type: props.submitsForm ? "submit" : "button" },
    elementRef as React.RefObject<HTMLButtonElement>,
  );
  const { linkProps } = useLink({ ...handlers, elementType: "a" }, elementRef as React.RefObject<HTMLAnchorElement>);
  const { focusProps, isFocusVisible } = useFocusRing();

  const rootClass = clsx(
    PROJECT_CSS,
    sty.root,
    variantClasses(sty, {
      showStartIcon: props.showStartIcon,
      showEndIcon: props.showEndIcon,
      isDisabled: props.isDisabled,
      shape: props.shape,
      size: props.size,
      color: props.color,
      useCases: props.useCases,
    }),
    isFocusVisible && sty.focusVisible,
    props.className,
  );
  const interaction = isLink
    ? {
        ...linkProps,
        href: disabled ? undefined : props.link,
        ...(props.target ? { target: "_blank", rel: "noopener noreferrer" } : {}),
      }
    : buttonProps;
  const own = mergeProps(interaction, focusProps, passthrough(props as Record<string, unknown>, ["onPress"]), {
    ref: elementRef,
    className: rootClass,
    style: props.style,
    "data-plasmic-root": "",
  });

  return renderNode(
    isLink ? "a" : "button",
    own,
    props.root,
    <>
      {renderNode("div", { className: sty.startIconContainer }, props.startIconContainer, props.startIcon)}
      {renderNode("div", { className: sty.contentContainer }, props.contentContainer, slot(props.children, look.defaultChildren))}
      {renderNode("div", { className: sty.endIconContainer }, props.endIconContainer, props.endIcon)}
      {look.extraNodes?.(props as Record<string, unknown>)}
    </>,
  );
}

const look: ButtonLook = { sty, defaultChildren: "show Icons" };

export function PlasmicButton(props: PlasmicButtonProps) {
  return renderButton(look, props);
}
