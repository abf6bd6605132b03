import type { KeyboardEvent, MouseEvent, RefObject } from "react";
import { PlasmicSequenceCreationInput } from "../../../PlasmicComponents/plasmic/tessil/PlasmicSequenceCreationInput";
import { SimpleTextInput } from "../../SimpleTextInput/SimpleTextInput";

export interface SequenceCreationInputProps {
  title: string;
  onTitleChange: (title: string) => void;
  onKeyDown: (event: KeyboardEvent<HTMLInputElement>) => void;
  onAdd: (event: MouseEvent) => void;
  inputRef: RefObject<HTMLInputElement | null>;
  addButtonRef: RefObject<HTMLDivElement | null>;
  isFocused?: boolean;
}

/** The picker's creation row, always in its renaming form: the title field and the add button. */
export function SequenceCreationInput({ title, onTitleChange, onKeyDown, onAdd, inputRef, addButtonRef, isFocused }: SequenceCreationInputProps) {
  return (
    <PlasmicSequenceCreationInput
      isRenaming
      data-focused={isFocused || undefined}
      textInput={<SimpleTextInput ref={inputRef} placeholder="Enter title" value={title} onChange={(event) => onTitleChange(event.target.value)} onKeyDown={onKeyDown} />}
      addButton={{ ref: addButtonRef, onClick: onAdd }}
    />
  );
}
