/** The command input's fixed commands and the filters over commands and the user's maps. */
import type { FolderTree, IconType } from "../../stores/types";

export interface PreviewCommand {
  name: string;
  command: string;
}

/** Every command, in the order the filtered list shows them. */
export const PREVIEW_COMMANDS: readonly PreviewCommand[] = [
  { name: "Preview Map", command: "/pm" },
  { name: "Preview Youtube Video", command: "/yt" },
  { name: "Preview Video", command: "/pv" },
  { name: "Preview PDF", command: "/ppdf" },
  { name: "Preview Website", command: "/pw" },
];

const byCommand = (command: string) => PREVIEW_COMMANDS.find((entry) => entry.command === command)!;

/** What the list shows before anything is typed. */
export const INITIAL_COMMANDS: readonly PreviewCommand[] = [byCommand("/pm"), byCommand("/pw"), byCommand("/yt")];

/**
 * The commands whose lower-case name or command contains the text as typed: only lower-case
 * text matches a name.
 */
export function filterCommands(text: string): PreviewCommand[] {
  return PREVIEW_COMMANDS.filter(({ name, command }) => name.toLowerCase().includes(text) || command.toLowerCase().includes(text));
}

export interface OfferedMap {
  mapId: string;
  name: string;
  icon?: IconType;
}

/** The maps at the top of the folder tree; maps inside folders are not offered. */
export function topLevelMaps(tree: FolderTree | null | undefined): OfferedMap[] {
  const maps = tree?.root?.maps;
  if (!Array.isArray(maps)) return [];
  return maps.map(({ mapId, name, icon }) => ({ mapId, name: name ?? "", icon }));
}

/** The maps whose name contains the text, letter case ignored; plain text, no pattern. */
export function filterMaps(maps: readonly OfferedMap[], text: string): OfferedMap[] {
  const wanted = text.toLowerCase();
  return maps.filter((map) => map.name.toLowerCase().includes(wanted));
}

/** The second blank-separated word of the text: the typed address. */
export const addressOf = (text: string): string => text.split(" ")[1] ?? "";
