import { clsx } from "clsx";
import { AlignmentBlock, type AlignmentBlockProps } from "../components/anchor/AlignmentBlock";
import type { ReactNode } from "react";
import { isOn, type NodeProps } from "./plasmic/runtime";
import { PlasmicMenuOption, type PlasmicMenuOptionProps } from "./plasmic/tessil/PlasmicMenuOption";
import css from "./MenuOption.module.css";

export interface MenuOptionProps extends PlasmicMenuOptionProps {
  /** With the alignment look: further inputs of its distribution button. */
  multiOptionButton?: AlignmentBlockProps["multiOptionButton"];
}

/** A context-menu row: rounded, spaced from the row above, ringed only under keyboard focus. */
export function MenuOption({ className, multiOptionButton, ...props }: MenuOptionProps) {
  if (!isOn("isAlignmentOptions", props.isAlignmentOptions)) return <PlasmicMenuOption {...props} className={clsx(css.row, className)} />;
  // The alignment look holds buttons of its own, so its row is a box rather than a button.
  return (
    <PlasmicMenuOption
      alignmentBlock={<AlignmentBlock multiOptionButton={multiOptionButton} />}
      root={rowBox}
      {...props}
      className={clsx(css.row, className)}
    />
  );
}

const rowBox = ({ type: _button, children, ...rest }: NodeProps) => <div {...rest}>{children as ReactNode}</div>;

export default MenuOption;
