import type { UISettingsValues } from "../../components/settings/uiSettingsValues";

/** Small display settings kept in local storage, shared by every window. */
export interface LocallyStoredSettings extends Partial<UISettingsValues> {
  /** Whether the name search shows its tip box. */
  showMapFolderSearchTip: boolean;
}

export const LOCALLY_STORED_SETTINGS_KEY = "locallyStoredSettings";
const DEFAULTS: LocallyStoredSettings = { showMapFolderSearchTip: true };

function readStored(): Partial<LocallyStoredSettings> {
  try {
    const stored: unknown = JSON.parse(localStorage.getItem(LOCALLY_STORED_SETTINGS_KEY) ?? "null");
    // Only a record counts: null, arrays and other values leave the defaults.
    return stored && typeof stored === "object" && !Array.isArray(stored) ? (stored as Partial<LocallyStoredSettings>) : {};
  } catch {
    return {};
  }
}

/** The defaults with whatever is stored laid over them; every call reads the storage. */
export function getLocallyStoredSettings(): LocallyStoredSettings {
  return { ...DEFAULTS, ...readStored() };
}

/** Lays the given fields over the current settings and stores the result. */
export function setLocallyStoredSettings(props?: Partial<LocallyStoredSettings>): void {
  if (!props) throw new Error("Props must be passed.");
  localStorage.setItem(LOCALLY_STORED_SETTINGS_KEY, JSON.stringify({ ...getLocallyStoredSettings(), ...props }));
}
