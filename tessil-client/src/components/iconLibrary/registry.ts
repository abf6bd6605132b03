import { ICON_CHUNKS, ICON_NAMES, ICONS_PER_CHUNK } from "virtual:icon-registry";
import type { IconComponent } from "./libraryIcon";

export const ICON_KEY_PREFIX = "PlasmicIcon__";
export const ICON_EXTENSION = ".tsx";

export type IconModule = { default: IconComponent | undefined };
export type IconModuleLoader = () => Promise<IconModule>;

/** The registry key of an icon name. */
export const iconKey = (name: string, base = "") => `${base}${ICON_KEY_PREFIX}${name}${ICON_EXTENSION}`;

/** Every icon name, in code-point order. */
export const iconNames: readonly string[] = ICON_NAMES;

/**
 * Every icon's module key mapped to the loader of its module, in the names' code-point order.
 * Icons are delivered in shared chunks; each loader loads its icon's chunk on first use.
 */
// Marked pure so that a bundle importing the shared package without the icons leaves it out.
export const iconRegistry: Readonly<Record<string, IconModuleLoader>> = /* @__PURE__ */ Object.fromEntries(
  ICON_NAMES.map((name, index) => [
    iconKey(name),
    () => ICON_CHUNKS[Math.floor(index / ICONS_PER_CHUNK)]!().then((chunk) => ({ default: chunk.default[name] })),
  ]),
);
