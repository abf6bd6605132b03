import { useRef, useState, type KeyboardEvent as ReactKeyboardEvent } from "react";
import { folderSuggestedIcons, mapSuggestedIcons } from "../../utils/constants";
import { isEnter, moveForKey } from "./pickerKeys";
import { matchesCombo } from "../../CoreComponents/Hotkeys/keyMatch";
import { drawSuggestions, moveInStrip, type ExtendedEmojiDataType, type RandomSource, type StripMove } from "./suggestionStrip";
import sty from "./CustomEmojiPicker.module.css";

/** The element that the strip's Tab key goes to: the "show more" button of the creation row. */
export const SHOW_MORE_ID = "selectMore";

export interface CustomEmojiPickerProps {
  /** Suggests emoji for a map when true, for a folder when false. */
  isCreatingMap: boolean;
  /** Called with the entry the keyboard moves to. */
  setEmoji: (entry: ExtendedEmojiDataType) => void;
  /** Called with the chosen entry. */
  onReactionSelect: (entry: ExtendedEmojiDataType) => void;
  shouldShowCreationTooltip?: boolean;
  /** The source of the random draw; tests give a repeatable one. */
  random?: RandomSource;
}

const STRIP_MOVES: readonly StripMove[] = ["right", "left", "jumpRight", "jumpLeft"];

/** A row of seven emoji offered while a map or folder is created: the default one, then six at random. */
export function CustomEmojiPicker({ isCreatingMap, setEmoji, onReactionSelect, shouldShowCreationTooltip = false, random }: CustomEmojiPickerProps) {
  const [entries] = useState(() => drawSuggestions(isCreatingMap ? mapSuggestedIcons : folderSuggestedIcons, random));
  const [highlighted, setHighlighted] = useState(0);
  const buttons = useRef<(HTMLButtonElement | null)[]>([]);

  const onKeyDown = (event: ReactKeyboardEvent, at: number) => {
    if (isEnter(event)) {
      event.preventDefault();
      event.stopPropagation();
      onReactionSelect(entries[highlighted]!);
      return;
    }
    if (matchesCombo(event, "Tab")) {
      event.preventDefault();
      document.getElementById(SHOW_MORE_ID)?.focus();
      return;
    }
    const move = moveForKey(event);
    if (!move || !(STRIP_MOVES as readonly string[]).includes(move)) return;
    event.preventDefault();
    const target = moveInStrip(move as StripMove, at, entries.length);
    buttons.current[target]?.focus({ preventScroll: true });
    setHighlighted(target);
    setEmoji(entries[target]!);
  };

  return (
    <div className={sty.strip}>
      {shouldShowCreationTooltip && <CreationHint />}
      <div className={sty.entries} role="listbox" aria-label="Suggested emoji">
        {entries.map((entry, index) => (
          <button
            key={entry.unified}
            ref={(button) => {
              buttons.current[index] = button;
            }}
            type="button"
            role="option"
            aria-selected={index === highlighted}
            className={sty.entry}
            data-highlighted={index === highlighted || undefined}
            tabIndex={index === 0 ? 0 : -1}
            onClick={() => onReactionSelect(entry)}
            onKeyDown={(event) => onKeyDown(event, index)}
          >
            {entry.icon}
          </button>
        ))}
      </div>
    </div>
  );
}

const Green = ({ children }: { children: string }) => <span className={sty.green}>{children}</span>;

function CreationHint() {
  return (
    <div className={sty.hint} role="tooltip">
      <div>
        Every <Green>Map</Green> or <Green>Folder</Green> needs an icon ☼ or emoji 🚌
      </div>
      <div>
        for better recognition. <Green>Select to create.</Green>
      </div>
      <div className={sty.keysHint}>
        (Use arrow →, Tab and enter ↩ keys to do it without a mouse.
        <br />
        In fact, use those keys to navigate most of our UI)
      </div>
    </div>
  );
}
