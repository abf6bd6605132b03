/** The dialog's body: the theme settings, then the Global and Map style shortcuts. */
import { Play } from "lucide-react";
import { useEffect, useMemo, useState } from "react";
import { useGetLoadedMap } from "../../hooks/api/maps";
import { useGetMyGlobalStyles } from "../../hooks/api/styles";
import type { StyleShortcut } from "../../stores/types";
import { CollapsibleBox } from "./CollapsibleBox";
import { SingleStyleSettingItem } from "./SingleStyleSettingItem";
import { ThemeSection } from "./ThemeSection";
import { useStyleShortcutWrites, type SectionTitle } from "./useStyleShortcutWrites";

/** One section of style shortcuts. */
export interface CategoryData {
  personal: boolean;
  title: SectionTitle;
  styleObjects: StyleShortcut[];
  hasTitleTooltip: boolean;
  titleTooltipDesc: string;
}

export const GLOBAL_TOOLTIP = "These are available on all themes. But you can deactivate them for that current theme";

const listOf = (value: unknown): StyleShortcut[] => (Array.isArray(value) ? (value as StyleShortcut[]) : []);

/** The Global section always, the Map section while the map's theme has style shortcuts. */
export function categoriesOf(globalShortcuts: unknown, mapShortcuts: unknown): CategoryData[] {
  const categories: CategoryData[] = [{ personal: true, title: "Global", styleObjects: listOf(globalShortcuts), hasTitleTooltip: true, titleTooltipDesc: GLOBAL_TOOLTIP }];
  const map = listOf(mapShortcuts);
  if (map.length > 0) categories.push({ personal: true, title: "Map", styleObjects: map, hasTitleTooltip: false, titleTooltipDesc: "" });
  return categories;
}

function Placeholders() {
  return (
    <div className="flex flex-col gap-3" data-testid="style-placeholders">
      {[0, 1, 2].map((index) => (
        <div key={index} className="h-24 animate-pulse rounded-lg bg-white/10" />
      ))}
    </div>
  );
}

export function StyleSection({ mapId }: { mapId: string }) {
  const styles = useGetMyGlobalStyles();
  const loadedMap = useGetLoadedMap(mapId);
  const writes = useStyleShortcutWrites(mapId);
  const globalShortcuts = styles.data?.userGlobalStyles?.styleShortcuts;
  const theme = loadedMap.data?.theme;
  const categories = useMemo(() => categoriesOf(globalShortcuts, theme?.styleShortcuts), [globalShortcuts, theme?.styleShortcuts]);

  // After each rebuild the first section is open and the others closed.
  const [openTitles, setOpenTitles] = useState<ReadonlySet<SectionTitle>>(new Set(["Global"]));
  useEffect(() => setOpenTitles(new Set([categories[0]!.title])), [categories]);

  if (styles.isLoading || loadedMap.isLoading) return <Placeholders />;
  return (
    <div className="flex flex-col gap-4" data-testid="style-section">
      {theme && <ThemeSection mapId={mapId} theme={theme} />}
      {categories.map((category) => (
        <CollapsibleBox
          key={category.title}
          heading={
            <>
              {category.title} <b>Style Shortcuts</b>
            </>
          }
          tooltip={category.hasTitleTooltip ? category.titleTooltipDesc : undefined}
          count={category.styleObjects.length}
          open={openTitles.has(category.title)}
          onOpenChange={(open) =>
            setOpenTitles((titles) => {
              const next = new Set(titles);
              if (open) next.add(category.title);
              else next.delete(category.title);
              return next;
            })
          }
          testId={`style-category-${category.title}`}
        >
          <div className="flex flex-col gap-3">
            {category.styleObjects.map((styleItem, index) => (
              <SingleStyleSettingItem key={styleItem.id || `${category.title}-${index}`} styleItem={styleItem} canDelete={category.personal} sectionTitle={category.title} writes={writes} />
            ))}
          </div>
        </CollapsibleBox>
      ))}
      <button type="button" className="flex items-center gap-2 self-start rounded-md px-3 py-1.5 text-sm" style={{ background: "rgba(187, 247, 208, 0.1)", color: "#BBF7D0" }}>
        <Play size={14} />
        Explore more StyleShortcuts
      </button>
    </div>
  );
}
