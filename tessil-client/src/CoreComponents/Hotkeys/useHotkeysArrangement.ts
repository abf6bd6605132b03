/** Registers the page's shortcut actions; `general` false registers the map's. The shortcut system fills this in. */
export function useHotkeysArrangement(_options: { general: boolean }): void {}
