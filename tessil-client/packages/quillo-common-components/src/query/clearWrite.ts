import { offlineWriteError, sessionEndedWriteError } from "../errors/AppError";
import { logger } from "../log/redact";
import { checkAccessToken } from "../session/tokens";
import type { TokenCheck } from "../session/types";
import { isOnline } from "./online";

export interface ClearWriteLogs {
  offline: string;
  stopped: string;
}

/**
 * Decides whether a write may go out: offline, or with the session ended when the token is
 * checked, nothing is sent and the write fails at once rather than passing for a success.
 */
export async function clearWrite(url: string, shouldCheck: boolean, logs: ClearWriteLogs): Promise<TokenCheck> {
  if (!isOnline()) {
    logger.log(logs.offline);
    throw offlineWriteError(url);
  }
  const check = await checkAccessToken();
  if (!check.continueToRequest && shouldCheck) {
    logger.log(logs.stopped);
    throw sessionEndedWriteError(url);
  }
  return check;
}

/** The bearer header of a check that yielded a token. */
export const bearerHeader = (check: TokenCheck): Record<string, string> =>
  check.accessToken ? { Authorization: `Bearer ${check.accessToken}` } : {};
