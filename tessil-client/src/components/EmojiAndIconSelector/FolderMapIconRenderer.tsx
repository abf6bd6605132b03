import type { IconType } from "../../stores/types/map";
import { IconLoader } from "../iconLibrary";

export const EMOJI_ICON_SIZE = 18;
export const LIBRARY_ICON_SIZE = 24;

/** The icon of a map, folder or link button: an emoji as text, else a library icon in its colour. */
export function FolderMapIconRenderer({ icon }: { icon?: IconType | null }) {
  if (!icon || typeof icon.name !== "string" || icon.name === "") return null;
  if (icon.type === "emoji") {
    return (
      <span data-icon-kind="emoji" style={{ fontSize: EMOJI_ICON_SIZE, lineHeight: 1 }}>
        {icon.name}
      </span>
    );
  }
  // An unknown name loads as nothing, so a missing icon leaves the row without one.
  return <IconLoader name={icon.name} size={LIBRARY_ICON_SIZE} color={icon.color || undefined} data-icon-kind="icon" />;
}
