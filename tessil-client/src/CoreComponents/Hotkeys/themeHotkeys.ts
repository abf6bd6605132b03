/** The user's global style shortcuts as an action table, and applying one of them. */
import type { Style } from "../../stores/types";
import { logger, parseCappedJson } from "quillo-common-components";
import { handleStyleAction } from "../CMS/styleActions";
import type { HotkeysProps } from "../../stores/hotKeysStore";

export interface StyleShortcut {
  name: string;
  shortcut: string | null;
  alternativeShortcut: string | null;
  /** JSON text of a partial style, optionally with `override`. */
  styleObject: string;
  isActive: boolean;
}

/** The answer of the user's global styles read. */
export interface GlobalStyleShortcutsResponseProps {
  theme?: unknown;
  userGlobalStyles?: { styleShortcuts?: StyleShortcut[] } | null;
}

const isRecord = (value: unknown): value is Record<string, unknown> =>
  typeof value === "object" && value !== null && !Array.isArray(value);

/**
 * Applies an active style shortcut to the selection as one step. Only a JSON object counts; its
 * `override` field is the option (true when absent), not part of the style.
 */
export function handleGlobalStyleHotkeys(styleShortcut: StyleShortcut, _mapId?: string | null): void {
  if (!styleShortcut.isActive) return;
  const value = parseCappedJson(styleShortcut.styleObject);
  if (!isRecord(value)) {
    logger.error(`Style shortcut "${styleShortcut.name}" has no usable style object`);
    return;
  }
  const { override, ...style } = value;
  handleStyleAction({ style: style as Partial<Style>, ops: { override: override === undefined ? true : Boolean(override) } });
}

/** One action per style shortcut, a later one with the same name replacing the earlier. */
export function themeHotkeysTable(styles: GlobalStyleShortcutsResponseProps | null | undefined, mapId: string | null): HotkeysProps {
  const table: HotkeysProps = {};
  for (const styleShortcut of styles?.userGlobalStyles?.styleShortcuts ?? []) {
    table[styleShortcut.name] = {
      shortcut: styleShortcut.shortcut,
      alternativeShortcut: styleShortcut.alternativeShortcut,
      shouldPreventDefault: true,
      action: () => handleGlobalStyleHotkeys(styleShortcut, mapId),
    };
  }
  return table;
}
