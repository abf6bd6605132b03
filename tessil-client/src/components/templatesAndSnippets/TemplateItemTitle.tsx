import { useEffect, useRef, type ChangeEvent, type KeyboardEvent } from "react";
import { PlasmicTemplateItemTitle } from "../../PlasmicComponents/plasmic/tessil/PlasmicTemplateItemTitle";
import { FOCUS_DELAY_MS, keepKeyInside } from "./editingKeys";

export interface TemplateItemTitleProps {
  itemCommand: string;
  onCommandChange: (command: string) => void;
  isEditingState: boolean;
  setIsEditingState: (editing: boolean) => void;
  /** The new-snippet editor's field: always editing, not focused on its own. */
  isNewSnippet?: boolean;
  /** Built-ins: shown dimmed, never edited. */
  disabled?: boolean;
}

/** A command always begins with "/": an emptied field holds "/", and "abc" becomes "/abc". */
export const withLeadingSlash = (value: string) => (value.startsWith("/") ? value : `/${value}`);

/** The command of a card: a click starts editing it; leaving the input ends editing. */
export function TemplateItemTitle({ itemCommand, onCommandChange, isEditingState, setIsEditingState, isNewSnippet = false, disabled = false }: TemplateItemTitleProps) {
  const input = useRef<HTMLInputElement>(null);
  useEffect(() => {
    if (!isEditingState || isNewSnippet) return;
    const timer = setTimeout(() => input.current?.focus(), FOCUS_DELAY_MS);
    return () => clearTimeout(timer);
  }, [isEditingState, isNewSnippet]);

  return (
    <PlasmicTemplateItemTitle
      data-testid="template-command"
      isEditing={isEditingState}
      disabled={disabled}
      command={itemCommand}
      onClick={() => {
        if (!disabled && !isEditingState) setIsEditingState(true);
      }}
      commandInput={{
        ref: input,
        value: itemCommand,
        onChange: (event: ChangeEvent<HTMLInputElement>) => onCommandChange(withLeadingSlash(event.target.value)),
        onKeyDown: (event: KeyboardEvent) => keepKeyInside(event, ["Backspace", "Delete"]),
        onBlur: () => {
          if (!isNewSnippet) setIsEditingState(false);
        },
      }}
    />
  );
}

export default TemplateItemTitle;
