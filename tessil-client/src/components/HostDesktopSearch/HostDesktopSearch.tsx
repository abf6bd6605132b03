import { useCallback, useEffect, useRef, useState } from "react";
import { ChevronDown, ChevronUp, X } from "lucide-react";
import { generalStore } from "../../stores/generalStore";
import "./HostDesktopSearch.css";
import { findMatches, highlightMatches, NO_HIGHLIGHTS, SEARCH_UI_CLASS, sweepHighlights, type Highlights } from "./findInPage";

/** The element whose text is searched: the hotkey provider's container, which holds the whole page. */
export const SEARCHED_ROOT_ID = "tessil";
/** Scrolls and mouse moves refresh the highlights this long after the last one. */
export const REFRESH_DELAY_MS = 100;

interface Found {
  count: number;
  /** The current match, −1 for none. */
  index: number;
}

const NOTHING: Found = { count: 0, index: -1 };

/**
 * The desktop app's own find bar: finds a text (literally, any letter case) in everything the
 * page shows, highlights each occurrence, counts them and steps between them. The page changes
 * under it (panning, edits), so the highlights are laid anew a moment after scrolling or
 * moving the mouse stops, and on every step.
 */
export function HostDesktopSearch() {
  const [text, setText] = useState("");
  const [found, setFound] = useState<Found>(NOTHING);
  const highlights = useRef<Highlights>(NO_HIGHLIGHTS);

  const clear = useCallback(() => {
    highlights.current.remove();
    highlights.current = NO_HIGHLIGHTS;
    const root = document.getElementById(SEARCHED_ROOT_ID);
    if (root) sweepHighlights(root);
  }, []);

  /** Lays the highlights anew for `query`, with `wanted` as the current match (clamped); what it found. */
  const lay = useCallback(
    (query: string, wanted: (count: number) => number): Found => {
      clear();
      const root = document.getElementById(SEARCHED_ROOT_ID);
      if (query === "" || !root) return NOTHING;
      const matches = findMatches(root, query);
      if (matches.length === 0) return NOTHING;
      const index = Math.min(Math.max(wanted(matches.length), 0), matches.length - 1);
      highlights.current = highlightMatches(matches, index);
      return { count: matches.length, index };
    },
    [clear],
  );

  const foundRef = useRef(found);
  foundRef.current = found;
  const textRef = useRef(text);
  textRef.current = text;

  // Whenever the text changes, or the bar goes, the previous highlights go.
  useEffect(() => {
    setFound(lay(text, () => 0));
    return clear;
  }, [text, lay, clear]);

  useEffect(() => {
    let timer: ReturnType<typeof setTimeout> | undefined;
    const restart = () => {
      if (textRef.current === "") return;
      clearTimeout(timer);
      timer = setTimeout(() => setFound(lay(textRef.current, () => foundRef.current.index)), REFRESH_DELAY_MS);
    };
    window.addEventListener("scroll", restart, true);
    window.addEventListener("mousemove", restart);
    return () => {
      clearTimeout(timer);
      window.removeEventListener("scroll", restart, true);
      window.removeEventListener("mousemove", restart);
    };
  }, [lay]);

  const step = (by: 1 | -1) => {
    if (text === "") return;
    const next = lay(text, (count) => (((found.index + by) % count) + count) % count);
    setFound(next);
    highlights.current.elements[next.index]?.scrollIntoView({ behavior: "smooth", block: "center" });
  };

  const close = () => {
    clear();
    setText("");
    setFound(NOTHING);
    generalStore.customDesktopSearch.isActive = false;
  };

  return (
    <div
      className={`${SEARCH_UI_CLASS} flex items-center gap-2 rounded-lg px-3 py-2 text-white shadow-lg`}
      style={{ position: "fixed", top: 16, right: 16, zIndex: 1000, background: "#222" }}
      data-testid="find-bar"
    >
      <input
        autoFocus
        value={text}
        onChange={(event) => setText(event.target.value)}
        placeholder="Search..."
        className="w-48 bg-transparent text-sm outline-none"
        data-testid="find-text"
      />
      {found.count > 0 && (
        <span className="text-xs text-white/70" data-testid="find-count">
          {found.index + 1} / {found.count}
        </span>
      )}
      <button type="button" aria-label="Next match" onClick={() => step(1)}>
        <ChevronDown size={16} />
      </button>
      <button type="button" aria-label="Previous match" onClick={() => step(-1)}>
        <ChevronUp size={16} />
      </button>
      <button type="button" aria-label="Close find bar" onClick={close}>
        <X size={16} />
      </button>
    </div>
  );
}
