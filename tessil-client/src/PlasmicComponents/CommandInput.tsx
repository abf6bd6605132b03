import type { ChangeEvent, KeyboardEvent, MouseEvent, ReactNode, RefObject } from "react";
import { SimpleTextInput } from "../CoreComponents/SimpleTextInput/SimpleTextInput";
import { PlasmicCommandInput } from "./plasmic/tessil/PlasmicCommandInput";

export interface CommandInputProps {
  inputRef: RefObject<HTMLInputElement | null>;
  inputValue: string;
  handleCommandInputChange: (event: ChangeEvent<HTMLInputElement>) => void;
  handleKeyDown: (event: KeyboardEvent<HTMLInputElement>) => void;
  /** The command rows, then the map rows. */
  children?: ReactNode;
}

// A click inside the box is the box's own: it must not reach the canvas, which would close it.
const keepClick = (event: MouseEvent) => {
  event.stopPropagation();
  event.preventDefault();
};

/** The command box with its text field. */
export function CommandInput({ inputRef, inputValue, handleCommandInputChange, handleKeyDown, children }: CommandInputProps) {
  return (
    <PlasmicCommandInput
      data-testid="command-input"
      inputValue={inputValue}
      onClick={keepClick}
      textInputSlot={
        <SimpleTextInput
          ref={inputRef}
          autoFocus
          autoComplete="off"
          placeholder="Search..."
          aria-label="Command"
          value={inputValue}
          onChange={handleCommandInputChange}
          onKeyDown={handleKeyDown}
          style={{ color: "#ffffff", fontSize: 14, width: "100%", background: "transparent", border: "none", outline: "none", boxShadow: "none" }}
        />
      }
    >
      {children}
    </PlasmicCommandInput>
  );
}

export default CommandInput;
