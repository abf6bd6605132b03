import { useEffect, useMemo, useRef, useState, type KeyboardEvent, type MouseEvent } from "react";
import { matchPath, useLocation } from "react-router";
import { useSnapshot } from "valtio";
import { RUNNING_IN_HOST } from "quillo-common-components";
import { apiSeams } from "../../../api/seams";
import { EmojiAndIconSelectorWrapper } from "../../../components/EmojiAndIconSelector";
import { FolderMapIconRenderer } from "../../../components/EmojiAndIconSelector/FolderMapIconRenderer";
import { showMapFolderSearch } from "../../../CoreComponents/Hotkeys/pageHotkeys";
import { useGetUserFolderStructure } from "../../../hooks/api/folders";
import { PlasmicFancyButton } from "../../../PlasmicComponents/plasmic/tessil/PlasmicFancyButton";
import { dashboardStore, toggleNewMapModal } from "../../../stores/dashboardStore";
import type { IconType, MapData } from "../../../stores/types";
import { findFolderIdByMapId, handleGetRecentMaps } from "../../../utils/folderTree";
import { iconOfSuggestion, useCreateMapInNewWindow } from "../creation/createRequests";
import type { folderMapCreationFlow } from "../creation/folderMapCreationFlow";
import { FolderMapCreation } from "../creation/FolderMapCreation";
import { nextDialogFocus, type DialogKey, type DialogNode } from "./dialogKeys";
import sty from "./NewMapAndFolder.module.css";

/** How long after the icon step begins its first suggestion takes the focus. */
export const SUGGESTION_FOCUS_DELAY_MS = 200;
const RECENT_COUNT = 3;

/** Whether maps open in a desktop window (a test sets it; the page's flag decides otherwise). */
export const dialogEnvironment = { inHost: RUNNING_IN_HOST };

/** In a desktop window of its own inside the host, else in a new browser tab. */
function openMap(map: MapData): void {
  if (dialogEnvironment.inHost) apiSeams.openMapInWindow(map.mapId, map);
  else window.open(`/map/${map.mapId}`, "_blank");
}

/** Where the new map goes: the open map's folder on a map page, else the folder of the breadcrumbs; null for the top level. */
function useTargetFolderId(root: Parameters<typeof findFolderIdByMapId>[0]): string | null {
  const { pathname } = useLocation();
  const { breadcrumbs } = useSnapshot(dashboardStore);
  const openMapId = matchPath("/map/:mapId", pathname)?.params.mapId;
  if (openMapId) return findFolderIdByMapId(root, openMapId);
  return breadcrumbs.at(-1)?.folderId ?? null;
}

const keyOf = (event: KeyboardEvent): DialogKey | null => {
  if (event.key === "Tab") return event.shiftKey ? "Shift+Tab" : "Tab";
  if (event.key === "ArrowDown" || event.key === "ArrowUp") return event.key;
  return null;
};

/** The new-map dialog: create a map, search for a folder, or open one of the recent maps, each in a new window. */
export function NewMapAndFolder() {
  const [step, setStep] = useState<folderMapCreationFlow>("titleInput");
  const [title, setTitle] = useState("");
  const [pickerOpen, setPickerOpen] = useState(false);
  const pick = useRef<IconType | null>(null);
  const { data: tree } = useGetUserFolderStructure();
  const recentMaps = useMemo(() => (tree?.root ? handleGetRecentMaps(tree.root, RECENT_COUNT) : []), [tree]);
  const targetFolderId = useTargetFolderId(tree?.root);
  const createMap = useCreateMapInNewWindow(targetFolderId);

  const root = useRef<HTMLDivElement>(null);
  const control = useRef<HTMLDivElement>(null);
  const titleField = useRef<HTMLInputElement>(null);
  const search = useRef<HTMLButtonElement>(null);
  const recents = useRef<(HTMLDivElement | null)[]>([]);
  const picker = useRef<HTMLDivElement>(null);

  useEffect(() => titleField.current?.focus(), []);
  useEffect(() => {
    if (step !== "iconOrEmojiSelection") return;
    const timer = setTimeout(() => element("strip")?.focus(), SUGGESTION_FOCUS_DELAY_MS);
    return () => clearTimeout(timer);
  }, [step]);

  /** The element of a node, found inside this dialog only. */
  function element(node: DialogNode): HTMLElement | null {
    const inControl = (selector: string) => control.current?.querySelector<HTMLElement>(selector) ?? null;
    if (node === "title") return titleField.current;
    if (node === "control") return control.current;
    if (node === "confirm") return inControl("[data-testid='map-creation-confirm']");
    if (node === "showMore") return inControl("[aria-label='show more']");
    if (node === "strip") return inControl("[role='listbox'] button");
    if (node === "search") return search.current;
    return recents.current[Number(node.slice("recent-".length))] ?? null;
  }

  function nodeOf(target: EventTarget | null): DialogNode | null {
    if (!(target instanceof HTMLElement)) return null;
    const index = recents.current.findIndex((entry) => entry === target);
    if (index >= 0) return `recent-${index}`;
    if (target === search.current) return "search";
    if (!control.current?.contains(target)) return null;
    if (target === titleField.current) return "title";
    if (target === control.current) return "control";
    if (target.closest("[role='listbox']")) return "strip";
    if (target === element("confirm")) return "confirm";
    if (target === element("showMore")) return "showMore";
    return "control";
  }

  // Captured before the creation control's own handlers, so the dialog's key graph decides first.
  const onKeyDownCapture = (event: KeyboardEvent) => {
    const key = keyOf(event);
    const from = nodeOf(event.target);
    if (!key || !from) return;
    const to = nextDialogFocus(from, key, { recentCount: recentMaps.length, step });
    if (!to) return;
    event.preventDefault();
    event.stopPropagation();
    element(to)?.focus();
  };

  const create = (icon: IconType | null) => {
    if (title === "") return;
    createMap(title, icon);
    setTitle("");
    toggleNewMapModal();
  };

  const confirm = () => {
    if (step === "iconOrEmojiSelection") return create(pick.current);
    if (title !== "") setStep("iconOrEmojiSelection");
  };

  const openSearch = () => {
    showMapFolderSearch();
  };

  // A click elsewhere in the dialog closes the full picker.
  const onMouseDown = (event: MouseEvent) => {
    const target = event.target as Node;
    if (!pickerOpen || picker.current?.contains(target) || element("showMore")?.contains(target)) return;
    setPickerOpen(false);
  };

  return (
    <div ref={root} className={sty.dialog} data-testid="new-map-dialog" onKeyDownCapture={onKeyDownCapture} onMouseDown={onMouseDown}>
      <section className={sty.section}>
        <h2 className={sty.heading}>Create a new Map</h2>
        <div ref={control} tabIndex={0} className={sty.control} data-testid="new-map-control">
          <FolderMapCreation
            kind="map"
            creationFlow={step}
            title={title}
            onTitleChange={setTitle}
            onConfirm={confirm}
            onTitleEnter={confirm}
            onPickMove={(icon) => void (pick.current = icon)}
            onPickCreate={create}
            iconOf={iconOfSuggestion}
            showCreationTooltip={false}
            pickerOpen={false}
            onTogglePicker={() => setPickerOpen((open) => !open)}
            inputRef={titleField}
            inputId="folderInput"
            placeholder="Enter Map Title"
          />
        </div>
      </section>
      <section className={sty.section}>
        <h2 className={sty.heading}>
          Open an existing Map or Folder
          <br />
          in a new window
        </h2>
        <PlasmicFancyButton
          id="fancyButton"
          type="searchFolders"
          size="medium"
          root={{ ref: search }}
          onClick={openSearch}
          onKeyDown={(event) => {
            if (event.key !== "Enter") return;
            event.preventDefault();
            openSearch();
          }}
        />
      </section>
      <section className={sty.section}>
        <h2 className={sty.heading}>Recent Maps</h2>
        <div className={sty.recents}>
          {recentMaps.map((map, index) => (
            <div
              key={map.mapId}
              id={`recentMap-${index}`}
              ref={(entry) => void (recents.current[index] = entry)}
              tabIndex={0}
              role="button"
              className={sty.recent}
              onClick={() => openMap(map)}
              onKeyDown={(event) => {
                if (event.key !== "Enter") return;
                event.preventDefault();
                toggleNewMapModal();
                openMap(map);
              }}
            >
              <FolderMapIconRenderer icon={map.icon} />
              <span className={sty.recentName}>{map.name || "Name"}</span>
            </div>
          ))}
        </div>
      </section>
      {pickerOpen && step === "iconOrEmojiSelection" && (
        <div ref={picker} className={sty.picker} data-testid="new-map-picker">
          <EmojiAndIconSelectorWrapper onIconSelect={create} />
        </div>
      )}
    </div>
  );
}
