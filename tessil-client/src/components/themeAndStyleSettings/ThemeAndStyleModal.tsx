/** The theme and style dialog of the map page: the theme choice, its settings and the style shortcuts. */
import { useEffect, useState } from "react";
import { useGetLoadedMap } from "../../hooks/api/maps";
import { useGetMyGlobalStyles, useSwitchMapTheme, type UserThemeProps } from "../../hooks/api/styles";
import { Select, SelectContent, SelectItem, SelectTrigger, SelectValue } from "../../ShadcnComponents/select";
import { TooltipProvider } from "../../ShadcnComponents/tooltip";
import { InfoTip } from "./CollapsibleBox";
import { StyleSection } from "./StyleSection";
import "./themeAndStyleSettings.css";

export const THEME_TOOLTIP = "A theme contains settings like the background color and a list of StyleShortcuts";

const themesOf = (value: unknown): UserThemeProps[] => (Array.isArray(value) ? (value as UserThemeProps[]) : []);

function ThemeChoice({ mapId }: { mapId: string }) {
  const themes = themesOf(useGetMyGlobalStyles().data?.theme);
  const mapThemeId = useGetLoadedMap(mapId).data?.theme?.id;
  const [chosenId, setChosenId] = useState(mapThemeId);
  useEffect(() => setChosenId(mapThemeId), [mapThemeId]);
  const activeId = themes.some((theme) => theme.id === chosenId) ? chosenId : undefined;
  const switchTheme = useSwitchMapTheme(mapId);

  const choose = async (themeId: string) => {
    if (await switchTheme(themeId, themes, activeId)) setChosenId(themeId);
  };

  return (
    <div className="mb-5 flex items-center gap-3 text-white" data-testid="theme-choice">
      <span className="whitespace-nowrap">Active Theme:</span>
      <Select value={activeId ?? ""} onValueChange={(themeId) => void choose(themeId)}>
        <SelectTrigger style={{ width: 224 }} data-testid="theme-select">
          <SelectValue placeholder="Select a theme" />
        </SelectTrigger>
        <SelectContent className="z-[300]">
          {themes.map((theme) => (
            <SelectItem key={theme.id} value={theme.id}>
              {theme.name}
            </SelectItem>
          ))}
        </SelectContent>
      </Select>
      <InfoTip text={THEME_TOOLTIP} align="end" />
    </div>
  );
}

export function ThemeAndStyleModal({ mapId }: { mapId: string }) {
  return (
    <TooltipProvider delayDuration={200}>
      <div className="theme-style-content" data-testid="theme-style-dialog">
        <ThemeChoice mapId={mapId} />
        <StyleSection mapId={mapId} />
      </div>
    </TooltipProvider>
  );
}
