import type { MouseEvent } from "react";
import { RUNNING_IN_HOST } from "../utils/host";
import { PlasmicButton, type PlasmicButtonProps } from "./plasmic/tessil/PlasmicButton";
import { PlasmicButtonFromTessil, type PlasmicButtonFromTessilProps } from "./plasmic/tessil/PlasmicButtonFromTessil";
import { isOpenableAddress, openInDefaultBrowser } from "../components/links/openInDefaultBrowser";

/**
 * A link opened "in a new tab": the desktop host's web view has no tabs, so there the address
 * goes to the default browser instead, and only web and mail addresses are handed over.
 */
export function newTabLinkClick(link: string | undefined, target: boolean | undefined, onClick?: (event: MouseEvent<HTMLElement>) => void) {
  return (event: MouseEvent<HTMLElement>) => {
    onClick?.(event);
    if (!RUNNING_IN_HOST || !target || !link || event.defaultPrevented) return;
    event.preventDefault();
    if (isOpenableAddress(link)) void openInDefaultBrowser(link);
    else console.warn("Refusing to open an address that is not a web or mail address:", link);
  };
}

export function Button(props: PlasmicButtonProps) {
  const onClick = newTabLinkClick(props.link, props.target, props.onClick);
  return <PlasmicButton {...props} onClick={onClick} />;
}

export function ButtonFromTessil(props: PlasmicButtonFromTessilProps) {
  const onClick = newTabLinkClick(props.link, props.target, props.onClick);
  return <PlasmicButtonFromTessil {...props} onClick={onClick} />;
}

export default Button;
