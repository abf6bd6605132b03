import type { CSSProperties, MouseEvent, ReactNode } from "react";
import { clsx } from "clsx";
import { PROJECT_CSS, passthrough, renderNode, slot, type NodeOverride } from "../runtime";
import { CommandIconFrameRoundIcon } from "./icons/PlasmicIcon__CommandIconFrameRound";
import sty from "./PlasmicCommandInput.module.css";

export interface PlasmicCommandInputProps {
  /** The text field of the search row. */
  textInputSlot?: ReactNode;
  /** The rows under the search row. */
  children?: ReactNode;
  /** Declared by the design; not displayed. */
  inputValue?: string;
  onClick?: (event: MouseEvent<HTMLDivElement>) => void;
  onMouseDown?: (event: MouseEvent<HTMLDivElement>) => void;
  className?: string;
  style?: CSSProperties;
  root?: NodeOverride;
  searchRow?: NodeOverride;
  list?: NodeOverride;
  [passthrough: `data-${string}` | `aria-${string}`]: unknown;
}

/** The command box: a search row (command mark, divider, text field) above a list of rows. */
export function PlasmicCommandInput(props: PlasmicCommandInputProps) {
  return renderNode(
    "div",
    {
      ...passthrough(props as Record<string, unknown>, ["inputValue"]),
      className: clsx(PROJECT_CSS, sty.root, props.className),
      style: props.style,
      "data-plasmic-root": "",
    },
    props.root,
    <>
      {renderNode(
        "div",
        { className: sty.searchRow },
        props.searchRow,
        <>
          <span className={sty.commandIcon} aria-hidden>
            <CommandIconFrameRoundIcon />
          </span>
          <span className={sty.divider} aria-hidden />
          <span className={sty.insertCommands}>insert commands</span>
          <span className={sty.textInputSlot}>{slot(props.textInputSlot, null)}</span>
        </>,
      )}
      {renderNode("div", { className: sty.list, role: "listbox" }, props.list, props.children)}
    </>,
  );
}

export default PlasmicCommandInput;
