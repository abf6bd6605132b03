import { useCallback, useEffect, useRef, useState, type ReactNode } from "react";
import { RUNNING_IN_HOST } from "quillo-common-components";
import type { FolderTree, IconType } from "../../../stores/types";
import { useCreateFolderNow, useCreateMapNow, iconOfSuggestion } from "./createRequests";
import { confirmStep, enterInTitle, INITIAL_CREATION, type CreationKind, type CreationState } from "./folderMapCreationFlow";
import { FolderMapCreation } from "./FolderMapCreation";
import { useCommands } from "../../../CoreComponents/Hotkeys/useCommands";
import { TEXT_FIELDS } from "../../../CoreComponents/Hotkeys/keyMatch";
import type { CommandRow } from "../../../CoreComponents/Hotkeys/commands";

/** How long after the title step begins its field takes the focus. */
export const TITLE_FOCUS_DELAY_MS = 500;
/** The strip's creation tooltip shows while the content has fewer maps and fewer folders than this. */
const TOOLTIP_BELOW = 3;

const FIELD: Record<CreationKind, { id: string; placeholder: string }> = {
  folder: { id: "folderInput", placeholder: "Enter Folder Title" },
  map: { id: "mapInput", placeholder: "Enter Map Title" },
};

/** A desktop window showing a map (its address names one) keeps the focus where it is. */
const focusesTitleLater = () => !(RUNNING_IN_HOST && new URLSearchParams(window.location.search).has("mapId"));

/** Escape outside a text field puts both controls back to their buttons. */
export const INLINE_CREATION_COMMANDS = [
  { name: "dashboard.resetCreation", label: "Cancel creation", keys: ["Escape"], anyModifiers: true, ignoreIn: TEXT_FIELDS, preventDefault: false },
] as const satisfies readonly CommandRow[];

/**
 * The folder page's two inline creation controls; they share one title and one pick. `folderId`
 * is the folder shown (null at the root); any change of it or of the content starts afresh.
 */
export function useInlineCreation(folderId: string | null, content: FolderTree | undefined): Record<CreationKind, ReactNode> {
  const [state, setState] = useState<CreationState>(INITIAL_CREATION);
  const [title, setTitle] = useState("");
  const [pickerOpen, setPickerOpen] = useState<CreationKind | null>(null);
  const pick = useRef<IconType | null>(null);
  const inputs = { folder: useRef<HTMLInputElement>(null), map: useRef<HTMLInputElement>(null) };
  const focusTimer = useRef<ReturnType<typeof setTimeout>>(undefined);
  const createFolder = useCreateFolderNow(folderId);
  const createMap = useCreateMapNow(folderId);

  const reset = useCallback(() => {
    clearTimeout(focusTimer.current);
    setState(INITIAL_CREATION);
    setTitle("");
    setPickerOpen(null);
    pick.current = null;
  }, []);

  useEffect(reset, [folderId, content, reset]);
  useEffect(() => () => clearTimeout(focusTimer.current), []);

  useCommands(INLINE_CREATION_COMMANDS, { "dashboard.resetCreation": { perform: reset } });

  const create = (kind: CreationKind, icon: IconType | null) => {
    // An empty title creates nothing; the control stays where it is.
    if (title === "") return;
    if (kind === "folder") createFolder(title, icon);
    else createMap(title, icon);
    reset();
  };

  const confirm = (kind: CreationKind) => {
    const outcome = confirmStep(state, kind, title);
    if (outcome.create) return create(kind, pick.current);
    setState(outcome.state);
    if (!outcome.enteredTitle) return;
    (document.activeElement as HTMLElement | null)?.blur();
    clearTimeout(focusTimer.current);
    if (focusesTitleLater()) focusTimer.current = setTimeout(() => inputs[kind].current?.focus(), TITLE_FOCUS_DELAY_MS);
  };

  const folders = content?.root.folders.length ?? 0;
  const maps = content?.root.maps.length ?? 0;
  const showCreationTooltip = folders < TOOLTIP_BELOW && maps < TOOLTIP_BELOW;

  const control = (kind: CreationKind) => (
    <FolderMapCreation
      kind={kind}
      creationFlow={state[kind]}
      title={title}
      onTitleChange={setTitle}
      onConfirm={() => confirm(kind)}
      onTitleEnter={() => setState(enterInTitle)}
      onPickMove={(icon) => void (pick.current = icon)}
      onPickCreate={(icon) => create(kind, icon)}
      iconOf={iconOfSuggestion}
      showCreationTooltip={showCreationTooltip}
      pickerOpen={pickerOpen === kind}
      onTogglePicker={() => setPickerOpen((open) => (open === kind ? null : kind))}
      inputRef={inputs[kind]}
      inputId={FIELD[kind].id}
      placeholder={FIELD[kind].placeholder}
    />
  );
  return { folder: control("folder"), map: control("map") };
}
