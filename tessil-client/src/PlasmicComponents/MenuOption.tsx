import { clsx } from "clsx";
import { PlasmicMenuOption, type PlasmicMenuOptionProps } from "./plasmic/tessil/PlasmicMenuOption";
import css from "./MenuOption.module.css";

/** A context-menu row: rounded, spaced from the row above, ringed only under keyboard focus. */
export function MenuOption({ className, ...props }: PlasmicMenuOptionProps) {
  return <PlasmicMenuOption {...props} className={clsx(css.row, className)} />;
}

export default MenuOption;
