import { z } from "zod";

const COLOUR = /^#[0-9a-fA-F]{6}$/;
export const COLOUR_MESSAGE = "Use # followed by six hexadecimal digits, like #12A532";

/** The map view's display settings of the "UI Settings" view; colours are "#" and six hex digits. */
export const uiSettingsSchema = z.object({
  showBackButton: z.boolean(),
  showIconEmoji: z.boolean(),
  showActionBar: z.boolean(),
  selectionColor: z.string().regex(COLOUR, COLOUR_MESSAGE),
  dashboardColor: z.string().regex(COLOUR, COLOUR_MESSAGE),
});

export type UISettingsValues = z.infer<typeof uiSettingsSchema>;

export const UI_SETTINGS_DEFAULTS: UISettingsValues = {
  showBackButton: true,
  showIconEmoji: true,
  showActionBar: true,
  selectionColor: "#f54646",
  dashboardColor: "#12A532",
};

/** The defaults with each stored value laid over them that passes its own rule; others are ignored. */
export function uiSettingsFrom(stored: Partial<Record<keyof UISettingsValues, unknown>>): UISettingsValues {
  const values: UISettingsValues = { ...UI_SETTINGS_DEFAULTS };
  for (const key of Object.keys(UI_SETTINGS_DEFAULTS) as (keyof UISettingsValues)[]) {
    const checked = uiSettingsSchema.shape[key].safeParse(stored[key]);
    if (checked.success) (values as Record<string, unknown>)[key] = checked.data;
  }
  return values;
}
