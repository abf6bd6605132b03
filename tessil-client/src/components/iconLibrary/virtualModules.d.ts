// Modules that the icon library's build plugin generates.
declare module "virtual:icon-registry" {
  /** Every icon name, in code-point order. */
  export const ICON_NAMES: string[];
  export const ICONS_PER_CHUNK: number;
  /** Loaders of the chunks of icon components; icon i lives in chunk floor(i / ICONS_PER_CHUNK). */
  export const ICON_CHUNKS: Array<() => Promise<{ default: Record<string, import("./libraryIcon").IconComponent> }>>;
}
