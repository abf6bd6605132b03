/**
 * The requests of the user's style shortcuts and themes, and of a map's own style shortcuts.
 * Each change refreshes what it changed, only after it succeeded: the user's list under
 * `user-style`, or the map's service copy.
 */
import { useQueryClient, type QueryClient } from "@tanstack/react-query";
import { QUERYKEYS } from "../../api/queryKeys";
import type { MapData, MapTheme, StyleShortcut } from "../../stores/types";
import { useMutate } from "./useMutate";
import { useUpdateMap } from "./maps";

export { useGetMyGlobalStyles } from "./useGetMyGlobalStyles";

/** A style shortcut as it is first sent: the service gives it its identifiers. */
export type NewStyleShortcut = Omit<StyleShortcut, "_id" | "id">;

/** One theme of the user as the service serves it. */
export interface UserThemeProps {
  _id: string;
  id: string;
  name: string;
  accountId: string;
  userId: string;
  canvasBackground: string;
  defaultColor: string;
  defaultItemWidth: number;
  /** With its unit, for example "16px". */
  fontSize: string;
  __v: number;
}

/** The user's global style list. */
export interface StyleCategory {
  _id: string;
  id: string;
  styleShortcuts: StyleShortcut[];
  accountId: string;
  createdAt: string;
  updatedAt: string;
  __v: number;
}

/** The theme fields a theme change sends. */
export type UserThemeChange = Pick<UserThemeProps, "canvasBackground" | "defaultItemWidth" | "defaultColor" | "fontSize">;

const ADD_TOASTS = { message: "Adding style shortcut", successMessage: "Style shortcut created successfully", errorMessage: "Failed to create style shortcut" };
const UPDATE_TOASTS = { message: "Updating style shortcut", successMessage: "Style shortcut updated successfully", errorMessage: "Failed to update style shortcut" };
const DELETE_TOASTS = { message: "Deleting style shortcut", successMessage: "Style shortcut deleted successfully", errorMessage: "Failed to delete style shortcut" };
const THEME_TOASTS = { message: "Updating user theme", successMessage: "User theme updated successfully", errorMessage: "Failed to update user theme" };

/** Reads the user's themes and global list again, observed or not (their read is never stale otherwise). */
const refreshUserStyles = (queryClient: QueryClient) => queryClient.invalidateQueries({ queryKey: [QUERYKEYS.STYLE], refetchType: "all" });
const refreshLoadedMap = (queryClient: QueryClient, mapId: string) =>
  queryClient.invalidateQueries({ queryKey: ["MapFromBackend", mapId], refetchType: "all" });

const shortcutPath = (mapId: string, shortcutId?: string) =>
  `/api/map/${encodeURIComponent(mapId)}/styleShortcut${shortcutId === undefined ? "" : `/${encodeURIComponent(shortcutId)}`}`;

export function useAddToMyGlobalStyleShortcuts() {
  const queryClient = useQueryClient();
  return useMutate<{ data: { shortcuts: NewStyleShortcut[] } }>({
    url: "/api/user/globalStyle/shortcuts",
    method: "PUT",
    data: (variables) => variables.data,
    toastMessage: ADD_TOASTS,
    onSuccess: () => refreshUserStyles(queryClient),
  });
}

export function useUpdateSingleGlobalStyleShortcut() {
  const queryClient = useQueryClient();
  return useMutate<{ shortcutId: string; data: { shortcut: StyleShortcut } }>({
    url: (variables) => `/api/user/globalStyle/shortcuts/${encodeURIComponent(variables.shortcutId)}`,
    method: "PUT",
    data: (variables) => variables.data,
    toastMessage: UPDATE_TOASTS,
    onSuccess: () => refreshUserStyles(queryClient),
  });
}

export function useDeleteFromMyGlobalStyleShortcuts() {
  const queryClient = useQueryClient();
  return useMutate<{ data: { shortcutIds: string[] } }>({
    url: "/api/user/globalStyle/shortcuts",
    method: "DELETE",
    data: (variables) => variables.data,
    toastMessage: DELETE_TOASTS,
    onSuccess: () => refreshUserStyles(queryClient),
  });
}

export function useAddToMapStyleShortcuts() {
  const queryClient = useQueryClient();
  return useMutate<{ mapId: string; data: { shortcut: NewStyleShortcut } }>({
    url: (variables) => shortcutPath(variables.mapId),
    method: "POST",
    data: (variables) => variables.data,
    toastMessage: ADD_TOASTS,
    onSuccess: (_answer, variables) => refreshLoadedMap(queryClient, variables.mapId),
  });
}

export function useUpdateSingleMapStyleShortcut() {
  const queryClient = useQueryClient();
  return useMutate<{ mapId: string; shortcutId: string; data: { shortcut: StyleShortcut } }>({
    url: (variables) => shortcutPath(variables.mapId, variables.shortcutId),
    method: "PUT",
    data: (variables) => variables.data,
    toastMessage: UPDATE_TOASTS,
    onSuccess: (_answer, variables) => refreshLoadedMap(queryClient, variables.mapId),
  });
}

export function useDeleteFromMapStyleShortcuts() {
  const queryClient = useQueryClient();
  return useMutate<{ mapId: string; shortcutId: string }>({
    url: (variables) => shortcutPath(variables.mapId, variables.shortcutId),
    method: "DELETE",
    data: ({ mapId, shortcutId }) => ({ mapId, shortcutId }),
    toastMessage: DELETE_TOASTS,
    onSuccess: (_answer, variables) => refreshLoadedMap(queryClient, variables.mapId),
  });
}

export function useUpdateSingleUserTheme() {
  const queryClient = useQueryClient();
  return useMutate<{ themeId: string; mapId: string; data: { theme: UserThemeChange } }>({
    url: (variables) => `/api/user/theme/${encodeURIComponent(variables.themeId)}`,
    method: "PUT",
    data: (variables) => variables.data,
    toastMessage: THEME_TOASTS,
    onSuccess: (_answer, variables) => Promise.all([refreshLoadedMap(queryClient, variables.mapId), refreshUserStyles(queryClient)]),
  });
}

/**
 * Switches the open map to one of the user's themes, sending the whole theme record. Sends
 * nothing, and answers false, when the theme is not among the user's or already active.
 */
export function useSwitchMapTheme(mapId: string) {
  const updateMap = useUpdateMap();
  return async (themeId: string, themes: readonly UserThemeProps[] | undefined, activeThemeId: string | undefined): Promise<boolean> => {
    const theme = themes?.find((candidate) => candidate.id === themeId);
    if (!theme || theme.id === activeThemeId) return false;
    try {
      await updateMap.mutateAsync({ data: { mapId, theme: theme as unknown as MapTheme } as Partial<MapData> & { mapId: string } });
      return true;
    } catch {
      // The failure toast has shown; the dialog keeps the active theme as it was.
      return false;
    }
  };
}
