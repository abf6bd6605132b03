/** The fixed query keys; their reads are never stale. */
export const QUERYKEYS = {
  FOLDERSTRUCTURE: "folder-structure",
  STYLE: "user-style",
  TEMPLATEANDSNIPPET: "template-snippet",
  USER: "user-settings",
} as const;

export const FOLDER_TREE_KEY = [QUERYKEYS.FOLDERSTRUCTURE] as const;
