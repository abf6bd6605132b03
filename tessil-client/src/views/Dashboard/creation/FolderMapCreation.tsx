import { useEffect, useRef, type KeyboardEvent, type RefObject } from "react";
import { RUNNING_IN_HOST } from "quillo-common-components";
import { CustomEmojiPicker, EmojiAndIconSelectorWrapper, SHOW_MORE_ID } from "../../../components/EmojiAndIconSelector";
import type { IconType } from "../../../stores/types";
import type { SuggestedIcon } from "../../../utils/constants";
import type { CreationKind, folderMapCreationFlow } from "./folderMapCreationFlow";
import sty from "./FolderMapCreation.module.css";

export interface FolderMapCreationProps {
  kind: CreationKind;
  creationFlow: folderMapCreationFlow;
  title: string;
  onTitleChange: (title: string) => void;
  /** Click, or Enter on the confirm button. */
  onConfirm: () => void;
  /** Enter in the title field. */
  onTitleEnter: () => void;
  /** The keyboard moved the pick in the suggestion strip. */
  onPickMove: (icon: IconType) => void;
  /** A suggestion or a pick of the full picker: create with it. */
  onPickCreate: (icon: IconType) => void;
  iconOf: (entry: SuggestedIcon) => IconType;
  showCreationTooltip: boolean;
  pickerOpen: boolean;
  onTogglePicker: () => void;
  /** The field focused by the owner when the title step begins. */
  inputRef?: RefObject<HTMLInputElement | null>;
  /** The title field's element identifier and placeholder. */
  inputId: string;
  placeholder: string;
}

const BUTTON_TEXT: Record<CreationKind, string> = { folder: "+ Folder", map: "+ Map" };

function confirmText(kind: CreationKind, step: folderMapCreationFlow): string {
  if (step === "titleInput") return "Continue";
  if (step === "iconOrEmojiSelection") return "Create";
  return BUTTON_TEXT[kind];
}

/** One inline creation control: its button, then a title field, then the emoji strip. */
export function FolderMapCreation(props: FolderMapCreationProps) {
  const { kind, creationFlow: step, title, inputRef, pickerOpen } = props;
  const ownInput = useRef<HTMLInputElement>(null);
  const input = inputRef ?? ownInput;
  const confirmRef = useRef<HTMLButtonElement>(null);
  const showMoreRef = useRef<HTMLButtonElement>(null);
  const showsTitle = step === "titleInput" || step === "iconOrEmojiSelection";
  const iconStep = step === "iconOrEmojiSelection";

  // Outside the desktop host the field takes the focus as soon as it appears.
  useEffect(() => {
    if (showsTitle && !RUNNING_IN_HOST) input.current?.focus();
  }, [showsTitle, input]);

  // Tab presses stay inside the control: page shortcuts never see them.
  const onControlKeyDown = (event: KeyboardEvent) => {
    if (event.key === "Tab") event.stopPropagation();
  };

  const onTitleKeyDown = (event: KeyboardEvent<HTMLInputElement>) => {
    event.stopPropagation();
    if (event.key !== "Enter") return;
    event.preventDefault();
    props.onTitleEnter();
  };

  const onConfirmKeyDown = (event: KeyboardEvent<HTMLButtonElement>) => {
    if (event.key === "Tab" && event.shiftKey) {
      event.preventDefault();
      (step === "titleInput" ? input.current : showMoreRef.current)?.focus();
    } else if (event.key === "Enter") {
      event.preventDefault();
      event.stopPropagation();
      props.onConfirm();
    }
  };

  const onShowMoreKeyDown = (event: KeyboardEvent<HTMLButtonElement>) => {
    if (event.key !== "Enter") return;
    event.preventDefault();
    event.stopPropagation();
    props.onTogglePicker();
  };

  return (
    <div className={sty.control} data-testid={`${kind}-creation`} data-flow={step} onKeyDown={onControlKeyDown}>
      {showsTitle && (
        <input
          ref={input}
          id={props.inputId}
          className={sty.title}
          type="text"
          autoComplete="off"
          placeholder={props.placeholder}
          value={title}
          onChange={(event) => props.onTitleChange(event.target.value)}
          onKeyDown={onTitleKeyDown}
        />
      )}
      {iconStep && (
        <CustomEmojiPicker
          isCreatingMap={kind === "map"}
          setEmoji={(entry) => props.onPickMove(props.iconOf(entry))}
          onReactionSelect={(entry) => props.onPickCreate(props.iconOf(entry))}
          shouldShowCreationTooltip={props.showCreationTooltip}
        />
      )}
      {iconStep && (
        <button ref={showMoreRef} id={SHOW_MORE_ID} type="button" className={sty.showMore} aria-label="show more" onClick={props.onTogglePicker} onKeyDown={onShowMoreKeyDown}>
          …
        </button>
      )}
      <button
        ref={confirmRef}
        type="button"
        className={iconStep ? `${sty.confirm} ${sty.ready}` : sty.confirm}
        data-testid={`${kind}-creation-confirm`}
        onClick={props.onConfirm}
        onKeyDown={onConfirmKeyDown}
      >
        {confirmText(kind, step)}
      </button>
      {iconStep && pickerOpen && (
        <div className={sty.picker} data-testid="creation-picker">
          <EmojiAndIconSelectorWrapper onIconSelect={props.onPickCreate} />
        </div>
      )}
    </div>
  );
}
