import { lazy, Suspense, useDeferredValue, useEffect, useMemo, useRef, useState, type KeyboardEvent as ReactKeyboardEvent, type ReactNode } from "react";
import { useSnapshot } from "valtio";
import { generalStore } from "../../stores/generalStore";
import type { IconType } from "../../stores/types/map";
import { CabanaIcons, MicrosoftIcons } from "../../utils/constants";
import { IconLoader, PlasmicEmojiAndIconSelection, iconKey, iconRegistry, searchIcon, type IconSearchResult } from "../iconLibrary";
import { MIN_QUERY_LENGTH } from "../iconLibrary/iconLibrary";
import { ICON_COLORS, type IconColorsType } from "./iconColors";
import { moveInGrid, type GridPosition, type GridSection, type SectionLengths } from "./gridMoves";
import { focusJumpForKey, isEnter, isTab, moveForKey } from "./pickerKeys";
import sty from "./EmojiAndIconSelector.module.css";

const EmojiView = lazy(() => import("./EmojiView"));

export const PICKER_WIDTH = 380;
export const TAB_FOCUS_DELAY_MS = 100;
export const SEARCH_DELAY_MS = 300;
const SECTION_ICON_SIZE = 16;
const RESULT_ICON_SIZE = 20;
const EMOJI_JUMP = 5;

export interface EmojiAndIconSelectorWrapperProps {
  /** Called with the chosen emoji or icon; the caller decides what happens next. */
  onIconSelect: (icon: IconType) => void;
  /** Called with the hex value whenever the icon colour changes. */
  onIconColorSelect?: (color: string) => void;
}

type Tab = "emojis" | "icons";
interface Highlight extends GridPosition {
  name: string;
}

const isKnownIcon = (name: string) => iconKey(name) in iconRegistry;
const cellSelector = ({ section, index }: GridPosition) => `[data-section="${section}"][data-index="${index}"]`;

/**
 * The emoji and icon picker: an emoji view, and the icon library browsed by section or searched
 * by name in one of twelve colours. It reports choices and stores nothing.
 */
export function EmojiAndIconSelectorWrapper({ onIconSelect, onIconColorSelect }: EmojiAndIconSelectorWrapperProps) {
  const rootRef = useRef<HTMLDivElement>(null);
  const [tab, setTab] = useState<Tab>("emojis");
  const [searchText, setSearchText] = useState("");
  const [results, setResults] = useState<IconSearchResult[]>([]);
  const [isSearching, setIsSearching] = useState(false);
  const [color, setColor] = useState<IconColorsType>(ICON_COLORS[0]);
  const [highlight, setHighlight] = useState<Highlight | null>(null);
  const [keyboardNavigation, setKeyboardNavigation] = useState(false);
  const { frequentlUsedIcons } = useSnapshot(generalStore);

  const frequentlyUsed = useMemo(() => frequentlUsedIcons.filter(isKnownIcon), [frequentlUsedIcons]);
  const showsResults = searchText.length >= MIN_QUERY_LENGTH;
  const sectionNames: Record<GridSection, readonly string[]> = {
    frequentlyUsed,
    cabana: CabanaIcons,
    microsoft: MicrosoftIcons,
    results: results.map((result) => result.name),
  };

  const element = (selector: string) => rootRef.current?.querySelector<HTMLElement>(selector) ?? null;

  useEffect(() => {
    const timer = setTimeout(() => element('[data-node="emojiTabButton"]')?.focus(), TAB_FOCUS_DELAY_MS);
    return () => clearTimeout(timer);
  }, []);

  // The search runs once the text has rested; a newer text drops an older answer.
  useEffect(() => {
    if (searchText.length < MIN_QUERY_LENGTH) return;
    let current = true;
    const timer = setTimeout(() => {
      searchIcon(searchText, "glob").then(
        (found) => current && (setResults(found), setIsSearching(false)),
        () => current && (setResults([]), setIsSearching(false)),
      );
    }, SEARCH_DELAY_MS);
    return () => {
      current = false;
      clearTimeout(timer);
    };
  }, [searchText]);

  // With keyboard navigation on, the focus follows the highlight.
  useEffect(() => {
    if (keyboardNavigation && highlight) element(cellSelector(highlight))?.focus();
  }, [keyboardNavigation, highlight]);

  const changeSearch = (text: string) => {
    setKeyboardNavigation(false);
    setSearchText(text);
    const searches = text.length >= MIN_QUERY_LENGTH;
    setIsSearching(searches);
    if (!searches) setResults([]);
  };

  const changeColor = (next: IconColorsType) => {
    setColor(next);
    onIconColorSelect?.(next.value);
  };

  const chooseIcon = (name: string) => onIconSelect({ type: "icon", name, color: color.value });

  const onCellKeyDown = (event: ReactKeyboardEvent, from: GridPosition) => {
    if (isEnter(event)) {
      event.preventDefault();
      chooseIcon(sectionNames[from.section][from.index]!);
      return;
    }
    if (isTab(event)) {
      setKeyboardNavigation(false);
      return;
    }
    const move = moveForKey(event);
    if (!move) return;
    event.preventDefault();
    const lengths = Object.fromEntries(Object.entries(sectionNames).map(([section, names]) => [section, names.length])) as SectionLengths;
    const target = moveInGrid(move, from, lengths);
    setHighlight(target && { ...target, name: sectionNames[target.section][target.index]! });
    setKeyboardNavigation(target !== null);
  };

  const onSwatchKeyDown = (event: ReactKeyboardEvent, at: number) => {
    const move = moveForKey(event);
    if (move !== "right" && move !== "left") return;
    event.preventDefault();
    const next = (at + (move === "right" ? 1 : -1) + ICON_COLORS.length) % ICON_COLORS.length;
    changeColor(ICON_COLORS[next]!);
    element(`[data-node="${ICON_COLORS[next]!.key}"]`)?.focus();
  };

  /** Shift+Down / Shift+Up: the next or previous stop of the picker, wrapping. */
  const jumpFocus = (direction: 1 | -1, from: Element) => {
    if (direction === 1 && tab === "emojis" && from.getAttribute("data-node") === "emojiTabButton") {
      const emojiSearch = element("[data-emoji-view] input");
      if (emojiSearch) return emojiSearch.focus();
    }
    const stops = [...(rootRef.current?.querySelectorAll<HTMLElement>("[data-picker-stop]") ?? [])];
    if (stops.length === 0) return;
    const at = stops.indexOf(from as HTMLElement);
    // From outside the stops (the emoji view), count from the nearest stop before it.
    const base = at >= 0 ? at : stops.filter((stop) => stop.compareDocumentPosition(from) & Node.DOCUMENT_POSITION_FOLLOWING).length - (direction === 1 ? 1 : 0);
    stops[(base + direction + stops.length) % stops.length]!.focus();
  };

  /** Shift+Right / Shift+Left among the emoji cells: five cells on, wrapping. */
  const jumpEmoji = (event: ReactKeyboardEvent) => {
    const move = moveForKey(event);
    if (move !== "jumpRight" && move !== "jumpLeft") return false;
    const cells = [...(rootRef.current?.querySelectorAll<HTMLElement>("[data-emoji-view] button.epr-emoji") ?? [])];
    const at = cells.indexOf(event.target as HTMLElement);
    if (at < 0) return false;
    const step = move === "jumpRight" ? EMOJI_JUMP : -EMOJI_JUMP;
    cells[(((at + step) % cells.length) + cells.length) % cells.length]!.focus();
    return true;
  };

  // Every key stops at the picker, so no page shortcut sees it.
  const onRootKeyDown = (event: ReactKeyboardEvent) => {
    event.stopPropagation();
    const jump = focusJumpForKey(event);
    if (jump) {
      event.preventDefault();
      jumpFocus(jump, event.target as Element);
    } else if (tab === "emojis" && jumpEmoji(event)) {
      event.preventDefault();
    }
  };

  const onRootKeyUp = (event: ReactKeyboardEvent) => {
    event.stopPropagation();
    if (document.activeElement === element(`[data-node="${ICON_COLORS[0].key}"]`)) setHighlight(null);
  };

  const cell = (section: GridSection, index: number, name: string, icon: ReactNode) => {
    const highlighted = highlight?.section === section && highlight.index === index;
    const stop = section === "results" || index === 0;
    return (
      <button
        key={`${section}-${name}`}
        type="button"
        className={sty.iconCell}
        style={{ borderColor: highlighted ? color.value : "transparent", color: color.value }}
        title={name}
        aria-label={name}
        data-section={section}
        data-index={index}
        data-highlighted={highlighted || undefined}
        data-picker-stop={stop || undefined}
        tabIndex={stop ? 0 : -1}
        onClick={() => chooseIcon(name)}
        onMouseEnter={() => {
          setKeyboardNavigation(false);
          setHighlight({ section, index, name });
        }}
        onKeyDown={(event) => onCellKeyDown(event, { section, index })}
      >
        {icon}
      </button>
    );
  };

  const sectionCells = (section: Exclude<GridSection, "results">) =>
    sectionNames[section].map((name, index) => cell(section, index, name, <IconLoader name={name} size={SECTION_ICON_SIZE} color={color.value} />));

  const resultCells = isSearching
    ? <span className={sty.loading}>Loading...</span>
    : results.map(({ name, component: Icon }, index) => cell("results", index, name, <Icon width={RESULT_ICON_SIZE} height={RESULT_ICON_SIZE} style={{ color: color.value }} />));

  const swatches = Object.fromEntries(
    ICON_COLORS.map((swatch, index) => [
      swatch.key,
      {
        role: "radio",
        "aria-checked": swatch.key === color.key,
        "aria-label": swatch.value,
        title: swatch.value,
        tabIndex: index === 0 ? 0 : -1,
        "data-picker-stop": index === 0 || undefined,
        "data-current": swatch.key === color.key || undefined,
        className: sty.swatch,
        onClick: () => changeColor(swatch),
        onKeyDown: (event: ReactKeyboardEvent) => onSwatchKeyDown(event, index),
      },
    ]),
  );

  const tabButton = (name: Tab) => ({
    "aria-selected": tab === name,
    "data-picker-stop": true,
    onClick: () => setTab(name),
  });

  const onEmojiTab = tab === "emojis";
  // The emoji view is heavy to draw; it follows in an interruptible render so that the tabs
  // can be used at once.
  const emojiViewShown = useDeferredValue(onEmojiTab, false);
  return (
    <PlasmicEmojiAndIconSelection
      root={{ ref: rootRef, onKeyDown: onRootKeyDown, onKeyUp: onRootKeyUp, style: { width: PICKER_WIDTH } }}
      emojiTabButton={tabButton("emojis")}
      iconsTabButton={tabButton("icons")}
      header={onEmojiTab ? null : undefined}
      iconDisplayFrame={onEmojiTab ? null : undefined}
      selectedIconFrame={null}
      colorPalette={{ role: "radiogroup", "aria-label": "Icon colour" }}
      {...swatches}
      isShowigResults={showsResults}
      searchSlot={
        <input
          className={sty.search}
          placeholder="Search Icon"
          value={searchText}
          autoFocus
          data-picker-stop
          onChange={(event) => changeSearch(event.target.value)}
        />
      }
      emojiSelectionSlot={
        onEmojiTab && (
          <div data-emoji-view className={sty.emojiView}>
            <Suspense fallback={<span className={sty.loading}>Loading...</span>}>
              {emojiViewShown && <EmojiView onPick={(emoji) => onIconSelect({ type: "emoji", name: emoji, color: "" })} />}
            </Suspense>
          </div>
        )
      }
      resultsSlot={showsResults ? resultCells : null}
      frequentlyUsedIconsSlot={showsResults ? null : sectionCells("frequentlyUsed")}
      cabanaIconsSlot={showsResults ? null : sectionCells("cabana")}
      microsoftFluentIconsSlot={showsResults ? null : sectionCells("microsoft")}
    />
  );
}
