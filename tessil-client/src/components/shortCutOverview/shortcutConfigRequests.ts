/** The shortcut overview's two writes to the web service; their answers are kept under "shortcut-config". */
import { useQueryClient } from "@tanstack/react-query";
import type { ShortcutConfig } from "../../constants/hotKeys";
import { useMutate } from "../../hooks/api/useMutate";
import { SHORTCUT_SERVICE_PATH } from "../../stores/shortcutConfigStore";

export const SHORTCUT_CONFIG_QUERY_KEY = ["shortcut-config"] as const;

/** The service's answer: `data`, the configuration it now holds (none after a reset of everything). */
export interface ShortcutConfigAnswer {
  data: Record<string, unknown> | null;
}

const isRecord = (value: unknown): value is Record<string, unknown> =>
  typeof value === "object" && value !== null && !Array.isArray(value);

/** An answer of another shape is a failed write. */
export function readShortcutConfigAnswer(answer: unknown): ShortcutConfigAnswer {
  if (!isRecord(answer) || !Object.hasOwn(answer, "data") || !(answer.data === null || isRecord(answer.data))) {
    throw new Error("The service's answer holds no shortcut configuration");
  }
  return { data: answer.data };
}

export function useUpdateShortcutConfig() {
  const queryClient = useQueryClient();
  return useMutate<{ configuration: ShortcutConfig }, ShortcutConfigAnswer>({
    url: SHORTCUT_SERVICE_PATH,
    method: "PUT",
    readAnswer: readShortcutConfigAnswer,
    toastMessage: { message: "Updating shortcuts...", successMessage: "Shortcuts updated successfully", errorMessage: "Failed to update shortcuts" },
    onSuccess: (answer) => queryClient.setQueryData(SHORTCUT_CONFIG_QUERY_KEY, answer),
  });
}

/** Without a category the service resets every category. */
export function useResetShortcutConfig() {
  const queryClient = useQueryClient();
  return useMutate<{ category?: string }, ShortcutConfigAnswer>({
    url: `${SHORTCUT_SERVICE_PATH}/reset`,
    method: "POST",
    readAnswer: readShortcutConfigAnswer,
    toastMessage: { message: "Resetting shortcuts...", successMessage: "Shortcuts reset to defaults", errorMessage: "Failed to reset shortcuts" },
    onSuccess: (answer) => queryClient.setQueryData(SHORTCUT_CONFIG_QUERY_KEY, answer),
  });
}
