import type { FolderData } from "./types";

/** The root pseudo-folder, shown first among the recent folders; `color` is its card colour. */
export const rootFolder: FolderData & { color: string } = {
  folderId: "Root-folder",
  user_id: "",
  name: "Root Folder",
  maps: [],
  subfolders: [],
  stamps: [],
  icon: { name: "📂", type: "emoji", color: "" },
  color: "white",
};
