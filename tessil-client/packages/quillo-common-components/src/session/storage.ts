/** The session, as six JSON values in local storage shared by every window. */
export const SESSION_KEYS = ["user", "account", "accessToken", "accessTokenExpiry", "refreshToken", "refreshTokenExpiry"] as const;
export type SessionKey = (typeof SESSION_KEYS)[number];

function localStore(): Storage | undefined {
  return typeof localStorage === "undefined" ? undefined : localStorage;
}

/** A stored value, or undefined when absent or not JSON. */
export function getStorage<T = unknown>(key: string): T | undefined {
  const text = localStore()?.getItem(key);
  if (text === null || text === undefined) return undefined;
  try {
    return JSON.parse(text) as T;
  } catch {
    return undefined;
  }
}

const isEmpty = (value: unknown) => value === undefined || value === null || value === "";

/** Writes only a non-empty value under a non-empty key: an empty answer never wipes a stored one. */
export function setStorage(key: string, value: unknown): void {
  if (!key || isEmpty(value)) return;
  localStore()?.setItem(key, JSON.stringify(value));
}

export function removeStorage(key: string): void {
  localStore()?.removeItem(key);
}

/** Signed in means an account is stored. */
export function isUserLoggedIn(): boolean {
  return !isEmpty(getStorage("account"));
}
