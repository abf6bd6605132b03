/** The theme settings of the open map's theme: four fields and, while edited, "Save Changes". */
import { useEffect, useMemo, useState } from "react";
import { useUpdateSingleUserTheme } from "../../hooks/api/styles";
import type { MapTheme } from "../../stores/types";
import { getOptimalFontColor } from "../colors/getOptimalFontColor";
import { CollapsibleBox } from "./CollapsibleBox";
import { SingleThemeSettingItem } from "./SingleThemeSettingItem";
import { isModified, themeChangeOf, themeSettingsOf, type ThemeSettingKey } from "./themeSettings";
import "./themeAndStyleSettings.css";

/** Windows taller than this open the theme settings. */
export const TALL_WINDOW_PX = 1200;

/** Open in tall windows, decided again whenever the window's height changes. */
function useOpenInTallWindows(): [boolean, (open: boolean) => void] {
  const [open, setOpen] = useState(() => window.innerHeight > TALL_WINDOW_PX);
  useEffect(() => {
    let height = window.innerHeight;
    const onResize = () => {
      if (window.innerHeight === height) return;
      height = window.innerHeight;
      setOpen(height > TALL_WINDOW_PX);
    };
    window.addEventListener("resize", onResize);
    return () => window.removeEventListener("resize", onResize);
  }, []);
  return [open, setOpen];
}

export function ThemeSection({ mapId, theme }: { mapId: string; theme: MapTheme }) {
  const loaded = useMemo(() => themeSettingsOf(theme), [theme]);
  const [edited, setEdited] = useState(loaded);
  // Hidden after a click until the next edit: a failed save leaves the edits shown.
  const [sent, setSent] = useState(false);
  useEffect(() => {
    setEdited(loaded);
    setSent(false);
  }, [loaded]);
  const [open, setOpen] = useOpenInTallWindows();
  const updateTheme = useUpdateSingleUserTheme();

  const change = (key: ThemeSettingKey, value: string) => {
    setSent(false);
    setEdited((fields) => {
      const defaultColor = key === "canvasBackground" ? getOptimalFontColor(value) : undefined;
      return fields.map((field) => (field.key === key ? { ...field, value } : field.key === "defaultColor" && defaultColor ? { ...field, value: defaultColor } : field));
    });
  };

  const themeChange = themeChangeOf(edited);
  const save = () => {
    if (!themeChange) return;
    setSent(true);
    updateTheme.mutate({ themeId: theme.id, mapId, data: { theme: themeChange } });
  };

  return (
    <CollapsibleBox heading="Theme Settings" open={open} onOpenChange={setOpen} testId="theme-settings">
      <div className="grid grid-cols-1 gap-x-8 gap-y-3 md:grid-cols-2">
        {edited.map((setting) => (
          <SingleThemeSettingItem key={setting.key} setting={setting} onChange={(value) => change(setting.key, value)} />
        ))}
      </div>
      {isModified(loaded, edited) && !sent && (
        <div className="mt-4 flex justify-center">
          <button type="button" className="theme-save-pulse rounded-md px-4 py-2 text-sm text-white disabled:opacity-50" style={{ background: "#78E08F" }} disabled={!themeChange} onClick={save}>
            Save Changes
          </button>
        </div>
      )}
    </CollapsibleBox>
  );
}
