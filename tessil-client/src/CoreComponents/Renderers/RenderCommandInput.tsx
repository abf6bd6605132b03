/**
 * The command input: a box opened on the canvas that takes a slash command and creates a
 * preview at the point where it was opened: a web page ("/pw"), a YouTube video ("/yt") or
 * one of the user's maps ("/pm", chosen from the map list). Typing a template's command
 * places the template instead. It exists only while the flag "CommandInput" is on.
 */
import { useMemo, useRef, useState, type ChangeEvent, type KeyboardEvent } from "react";
import { toast } from "sonner";
import { CommandInput } from "../../PlasmicComponents/CommandInput";
import { SuggestedCommand } from "../../PlasmicComponents/SuggestedCommand";
import { useGetUserFolderStructure } from "../../hooks/api/folders";
import { setIsEditing } from "../../stores/gestureStore";
import { anchorMode } from "../../stores/modeStore";
import type { Position } from "../../stores/types";
import { useFlag } from "../../utils/featureFlags/featureFlags";
import { constructYoutubeEmbedLink, parseTypedURL } from "../../utils/helpers/URLsHelper";
import { splitByFirstSpace } from "../../utils/helpers/pick";
import { createPreview } from "../../utils/mapStoreFN/mapStoreFN_previews";
import { useCommands } from "../Hotkeys/useCommands";
import { extractAndArrangeTemplateItems } from "../Templates/templatesAndSnippets";
import { mapPreviewAddress } from "../preview/previewAddress";
import { CommandMapList } from "./CommandMapList";
import { INITIAL_COMMANDS, addressOf, filterCommands, filterMaps, topLevelMaps, type OfferedMap, type PreviewCommand } from "./commandInputModel";

export interface RenderCommandInputProps {
  /** The open map. */
  mapId: string;
  /** The world point the input was opened at. */
  mousePosition: Position;
}

export const CAPS_LOCK_MESSAGE = "Please turn off caps lock";
export const MAP_HINT = "Enter map name";
export const WEB_HINT = "Enter web address";

// Keys while the focus has left the text field (by ArrowDown). Offered before anything nearer
// the focus, so the canvas's own keys never see them while the box is open.
const LIST_KEYS = [
  { name: "commandInput.up", label: "Previous row", keys: ["ArrowUp"], first: true },
  { name: "commandInput.down", label: "Next row", keys: ["ArrowDown"], first: true },
  { name: "commandInput.choose", label: "Choose row", keys: ["Enter"], first: true },
  { name: "commandInput.close", label: "Close command input", keys: ["Escape"], first: true },
] as const;

const close = () => anchorMode.reset();

export function RenderCommandInput(props: RenderCommandInputProps) {
  return useFlag("CommandInput") ? <CommandInputBox {...props} /> : null;
}

function CommandInputBox({ mapId, mousePosition }: RenderCommandInputProps) {
  const inputRef = useRef<HTMLInputElement>(null);
  const { data: folderTree } = useGetUserFolderStructure();
  const allMaps = useMemo(() => topLevelMaps(folderTree), [folderTree]);

  const [text, setText] = useState("");
  const [suggestionHighlight, setSuggestionHighlight] = useState(0);
  const [mapHighlight, setMapHighlight] = useState(0);
  const [mapListShown, setMapListShown] = useState(false);
  const [mapList, setMapList] = useState<OfferedMap[]>([]);
  const [visibleCommands, setVisibleCommands] = useState<readonly PreviewCommand[]>(INITIAL_COMMANDS);
  const [hint, setHint] = useState<string | null>(null);

  const [commandWord, title] = splitByFirstSpace(text);
  const command = commandWord.toLowerCase();
  const shownMaps = mapListShown ? mapList : [];
  const chosenMap: OfferedMap | undefined = shownMaps[mapHighlight];

  const finish = () => {
    close();
    setIsEditing(false);
    setText("");
  };

  const createWebPreview = (link: string) => {
    console.log("got here 2", mousePosition);
    createPreview(mousePosition, { type: "Web Page", link, title: link }, mapId);
    finish();
  };

  const createMapPreview = (map: OfferedMap) => {
    createPreview(mousePosition, { type: "Map", link: mapPreviewAddress(map.mapId), title: map.name, mapId: map.mapId }, mapId);
    finish();
  };

  const insertCommand = (entry: PreviewCommand) => {
    setText(`${entry.command} `);
    inputRef.current?.focus();
  };

  const onChange = (event: ChangeEvent<HTMLInputElement>) => {
    const next = event.target.value;
    const [nextWord, nextTitle] = splitByFirstSpace(next);
    if (nextWord && nextTitle) {
      setMapList(filterMaps(allMaps, nextTitle));
      setMapListShown(true);
    }
    setText(next);
    setVisibleCommands(filterCommands(next));
    extractAndArrangeTemplateItems(next, true);
  };

  /** Enter in the text field: "/pw" or "/yt" and a blank create a web-page preview of the address. */
  const submitAddress = () => {
    console.log("got here 1");
    if (!(command.includes("/pw") || command.includes("/yt")) || !text.includes(" ")) return;
    // An address that is no address (or no YouTube video) creates nothing; the box stays open.
    const normalized = parseTypedURL(addressOf(text));
    const link = normalized !== undefined && command.includes("/yt") ? constructYoutubeEmbedLink(normalized) : normalized;
    if (link !== undefined) createWebPreview(link);
  };

  const onKeyDown = (event: KeyboardEvent<HTMLInputElement>) => {
    if (event.getModifierState("CapsLock")) {
      toast.warning(CAPS_LOCK_MESSAGE);
      return;
    }
    const address = addressOf(text);
    if (address) {
      console.log("got here 5", address);
      setHint(null);
    }
    const { key } = event;
    if (command.includes("/pm") && key === "Backspace") {
      setMapList([]);
      setMapListShown(false);
    } else if (command.includes("/p") && key === "m") {
      setHint(MAP_HINT);
    } else if (command.includes("/p") && key === "w") {
      setHint(WEB_HINT);
    } else if (command.includes("/pm") && key === " ") {
      setMapList(allMaps);
      setMapListShown(true);
    } else if (key === "ArrowDown") {
      event.preventDefault();
      inputRef.current?.blur();
      if (title) setMapHighlight(1);
      else setSuggestionHighlight(1);
    } else if (key === "Escape") {
      event.preventDefault();
      event.stopPropagation();
      close();
    } else if (key === "Enter") {
      submitAddress();
    }
  };

  const listEnabled = () => document.activeElement !== inputRef.current;
  const step = (by: 1 | -1) => {
    if (title) {
      if (by < 0 && mapHighlight === 0) return inputRef.current?.focus();
      setMapHighlight((at) => (shownMaps.length ? (at + by + shownMaps.length) % shownMaps.length : 0));
    } else {
      if (by < 0 && suggestionHighlight === 0) return inputRef.current?.focus();
      setSuggestionHighlight((at) => (visibleCommands.length ? (at + by + visibleCommands.length) % visibleCommands.length : 0));
    }
  };
  useCommands(LIST_KEYS, {
    "commandInput.up": { perform: () => step(-1), enabled: listEnabled },
    "commandInput.down": { perform: () => step(1), enabled: listEnabled },
    "commandInput.choose": {
      enabled: listEnabled,
      perform: () => {
        if (title) {
          console.log("got here 4", chosenMap, chosenMap?.mapId);
          if (chosenMap) createMapPreview(chosenMap);
          return;
        }
        const entry = visibleCommands[suggestionHighlight];
        console.log("got here 3");
        if (entry) insertCommand(entry);
      },
    },
    "commandInput.close": { perform: close, enabled: listEnabled },
  });

  return (
    <div style={{ position: "relative" }}>
      <CommandInput inputRef={inputRef} inputValue={text} handleCommandInputChange={onChange} handleKeyDown={onKeyDown}>
        {visibleCommands.map((entry, index) => (
          <SuggestedCommand
            key={entry.command}
            data-command={entry.command}
            isSelected={index === suggestionHighlight}
            commandNameSlot={entry.name}
            commandSlot={entry.command}
            handleOnClick={() => insertCommand(entry)}
          />
        ))}
        <CommandMapList maps={shownMaps} highlight={mapHighlight} onChoose={createMapPreview} />
      </CommandInput>
      {hint && (
        <span
          data-testid="command-hint"
          style={{ position: "absolute", left: 95, top: 5, width: 150, lineHeight: "23px", color: "#757279", fontWeight: 600, fontSize: 12, pointerEvents: "none" }}
        >
          {hint}
        </span>
      )}
    </div>
  );
}
