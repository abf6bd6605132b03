import { sessionClient } from "../http/clients";
import { logger } from "../log/redact";
import { handleAuth } from "./navigation";
import { getStorage, isUserLoggedIn, setStorage } from "./storage";
import type { LoginResponse, TokenCheck } from "./types";

/** True when `value` is not a valid date or lies in the past. */
export function isExpired(value: unknown): boolean {
  if (typeof value !== "string" && typeof value !== "number" && !(value instanceof Date)) return true;
  const time = new Date(value).getTime();
  return Number.isNaN(time) || Date.now() > time;
}

const STOP: TokenCheck = { accessToken: undefined, continueToRequest: false };

/** Stores what a sign-in, registration or refresh answered; empty values keep the stored ones. */
export function storeSession(answer: LoginResponse): void {
  setStorage("account", answer.account);
  setStorage("user", answer.user);
  setStorage("accessToken", answer.tokens?.access?.token);
  setStorage("accessTokenExpiry", answer.tokens?.access?.expires);
  setStorage("refreshToken", answer.tokens?.refresh?.token);
  setStorage("refreshTokenExpiry", answer.tokens?.refresh?.expires);
}

// One refresh per window at a time: checks that find the token expired meanwhile wait for it.
let refreshing: Promise<TokenCheck> | null = null;

/** Uses the stored access token while it is fresh, else refreshes it once for all waiting checks. */
export function checkAccessToken(): Promise<TokenCheck> {
  if (!isExpired(getStorage("accessTokenExpiry"))) {
    return Promise.resolve({ accessToken: getStorage<string>("accessToken"), continueToRequest: true });
  }
  if (!isUserLoggedIn()) {
    logger.log("~ USER NOT LOGGED IN");
    handleAuth();
    return Promise.resolve(STOP);
  }
  refreshing ??= refreshAccessToken().finally(() => {
    refreshing = null;
  });
  return refreshing;
}

async function refreshAccessToken(): Promise<TokenCheck> {
  logger.log("User is Logged in");
  logger.log("Before refresh token");
  try {
    const answer = await sessionClient.post<LoginResponse | "" | undefined>("/api/refreshToken?returnTokens=true", undefined, {
      headers: { "x-refresh-token": getStorage<string>("refreshToken") ?? "" },
    });
    logger.log("After refresh token");
    const body = answer.data;
    const accessToken = typeof body === "object" && body !== null ? body.tokens?.access?.token : undefined;
    // An answer without a new access token counts as no answer: nothing is stored.
    if (typeof body !== "object" || body === null || !accessToken) return STOP;
    storeSession(body);
    return { accessToken, continueToRequest: true };
  } catch (error) {
    logger.error("~ ERROR RUNNING REFRESH TOKEN", error);
    handleAuth();
    return STOP;
  }
}
