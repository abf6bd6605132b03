// The account package re-exports this library, so the logger comes from its module, not the package entry.
import { logger } from "../../../packages/quillo-common-components/src/log/redact";
import { useEffect, useState, type CSSProperties } from "react";
import { iconKey, iconNames, iconRegistry } from "./registry";
import type { IconComponent, IconProps } from "./libraryIcon";

export type IconStyle = "line" | "solid" | "duotone";
export const ICON_STYLES: readonly IconStyle[] = ["line", "solid", "duotone"];

/** The only loading mode: modules found through the registry. */
export type IconLoadingMode = "glob";

export interface IconSearchResult {
  name: string;
  component: IconComponent;
}

export const MIN_QUERY_LENGTH = 3;
export const DEFAULT_SEARCH_LIMIT = 30;

/** Renders nothing: what an unknown or broken icon becomes. */
export const NoIcon: IconComponent = () => null;

const capitalise = (style: string) => (style ? style[0]!.toUpperCase() + style.slice(1) : "");

/** The icon names that a query matches, in registry order, at most `limit` of them. */
export function matchIconNames(names: readonly string[], query: unknown, limit = DEFAULT_SEARCH_LIMIT): string[] {
  if (typeof query !== "string" || query.length < MIN_QUERY_LENGTH || query.trim() === "") return [];
  const lowered = query.toLowerCase();
  // Empty words from repeated blanks would match every name, so they are dropped.
  const words = lowered.includes(" ") ? lowered.split(" ").filter(Boolean) : [lowered];
  const matches: string[] = [];
  for (const name of names) {
    if (matches.length >= limit) break;
    const candidate = name.toLowerCase();
    if (words.some((word) => candidate.includes(word))) matches.push(name);
  }
  return matches;
}

/** Finds icons by name and loads the first `limit` of them together. */
export async function searchIcon(query: unknown = "", _mode: IconLoadingMode = "glob", limit = DEFAULT_SEARCH_LIMIT): Promise<IconSearchResult[]> {
  const names = matchIconNames(iconNames, query, limit);
  const modules = await Promise.all(names.map((name) => iconRegistry[iconKey(name)]!()));
  return names.map((name, index) => ({ name, component: modules[index]!.default ?? NoIcon }));
}

/** The component of an icon by name and style; one that renders nothing when there is none. */
export async function loadIcon(name: unknown, style: unknown = "", base = "", _mode: IconLoadingMode = "glob"): Promise<IconComponent> {
  if (typeof name !== "string" || typeof style !== "string" || (style !== "" && !ICON_STYLES.includes(style as IconStyle))) return NoIcon;
  const loader = iconRegistry[iconKey(`${name}${capitalise(style)}`, base)];
  if (!loader) return NoIcon;
  try {
    const Icon = (await loader()).default;
    if (!Icon) return NoIcon;
    const Loaded: IconComponent = (props) => <Icon {...props} />;
    return Loaded;
  } catch (error) {
    logger.error("Error loading icon, " + name + " -> ", error);
    return NoIcon;
  }
}

/** The styles in which an icon of this base name exists, in the order line, solid, duotone. */
export function getAvailableStyles(baseName: string): IconStyle[] {
  return ICON_STYLES.filter((style) => iconKey(`${baseName}${capitalise(style)}`) in iconRegistry);
}

export interface IconLoaderProps extends Omit<IconProps, "name" | "style"> {
  name: unknown;
  style?: unknown;
  color?: string;
  size?: number | string;
  height?: number | string;
  width?: number | string;
  /** Style properties of the graphic (its colour comes from `color`). */
  iconStyle?: CSSProperties;
}

export const DEFAULT_ICON_SIZE = 20;

/** Loads an icon by name and style and draws it once it is there; nothing before or for an unknown name. */
export function IconLoader({ name, style = "", color, size, height, width, iconStyle, ...props }: IconLoaderProps) {
  const [Icon, setIcon] = useState<{ component: IconComponent } | undefined>(undefined);
  useEffect(() => {
    let current = true;
    setIcon(undefined);
    void loadIcon(name, style).then((component) => current && setIcon({ component }));
    return () => {
      current = false;
    };
  }, [name, style]);
  if (!Icon) return null;
  const Component = Icon.component;
  return (
    <Component
      {...props}
      height={size ?? height ?? DEFAULT_ICON_SIZE}
      width={size ?? width ?? DEFAULT_ICON_SIZE}
      style={{ ...iconStyle, color }}
    />
  );
}
