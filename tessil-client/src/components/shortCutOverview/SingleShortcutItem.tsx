import { useEffect, useRef, useState, type KeyboardEvent as ReactKeyboardEvent } from "react";
import { CirclePlus, CircleX } from "lucide-react";
import { isMacPlatform, keyCaps, recordedWord, toggleWord } from "./shortcutKeys";

/** How long the recorder waits after the last key before it reports the combination. */
export const RECORD_SETTLE_MS = 500;

export interface SingleShortcutItemProps {
  /** The combination to show, as given ("mod+shift+D"); empty for none. */
  shortcut: string;
  /** Receives the recorded combination ("mod+shift+KeyD"); an empty text when every key was taken back. */
  handleSave: (recorded: string) => void;
  /** Shows the combination without the control that records a new one. */
  hideEditIcon?: boolean;
}

/**
 * One cell of a key combination: its key caps and, unless hidden, a plus sign that opens a
 * recorder. The recorder takes physical keys in the order pressed (pressing one again takes it
 * back) and reports half a second after the last key, then closes.
 */
export function SingleShortcutItem({ shortcut, handleSave, hideEditIcon = false }: SingleShortcutItemProps) {
  const [recording, setRecording] = useState(false);
  return (
    <div className="flex items-center gap-2" data-testid="shortcut-cell">
      {recording ? (
        <Recorder
          shortcut={shortcut}
          onDone={(recorded) => {
            setRecording(false);
            handleSave(recorded);
          }}
        />
      ) : (
        <KeyCaps shortcut={shortcut} />
      )}
      {!hideEditIcon &&
        (recording ? (
          <button type="button" aria-label="Stop recording" onClick={() => setRecording(false)} className="text-red-500">
            <CircleX size={16} />
          </button>
        ) : (
          <button type="button" aria-label="Record shortcut" onClick={() => setRecording(true)} style={{ color: "#BBF7D0" }}>
            <CirclePlus size={16} />
          </button>
        ))}
    </div>
  );
}

function KeyCaps({ shortcut }: { shortcut: string }) {
  return (
    <div className="flex flex-nowrap items-center gap-1 whitespace-nowrap" data-testid="key-caps">
      {keyCaps(shortcut, isMacPlatform()).map((cap, index) => (
        <kbd key={index} className="relative rounded border border-white/30 bg-white/10 px-2 py-0.5 text-xs text-white" data-testid="key-cap">
          {cap.label}
          {cap.isMod && (
            <span className="ml-1 rounded bg-white/20 px-1 text-[9px] leading-none text-white/70" data-testid="mod-badge">
              mod
            </span>
          )}
        </kbd>
      ))}
    </div>
  );
}

function Recorder({ shortcut, onDone }: { shortcut: string; onDone: (recorded: string) => void }) {
  const [words, setWords] = useState<string[]>([]);
  const [pressed, setPressed] = useState(false);
  const field = useRef<HTMLInputElement>(null);
  const done = useRef(onDone);
  done.current = onDone;

  useEffect(() => field.current?.focus(), []);
  useEffect(() => {
    if (!pressed) return;
    const timer = setTimeout(() => done.current(words.join("+")), RECORD_SETTLE_MS);
    return () => clearTimeout(timer);
  }, [words, pressed]);

  const onKeyDown = (event: ReactKeyboardEvent<HTMLInputElement>) => {
    event.preventDefault();
    event.stopPropagation();
    if (event.repeat) return;
    const word = recordedWord(event.nativeEvent.code);
    if (word === "") return;
    setPressed(true);
    setWords((current) => toggleWord(current, word));
  };

  return (
    <input
      ref={field}
      readOnly
      value={words.length > 0 ? words.join("+") : shortcut}
      placeholder="press shortcut..."
      onKeyDown={onKeyDown}
      style={{ width: 170, flexShrink: 0 }}
      className="h-6 rounded bg-green-200/10 px-2 text-xs text-white outline-none placeholder:text-[#bbf7d0]"
      data-testid="shortcut-recorder"
    />
  );
}
