import type { DateLike } from "../../stores/types";
import { toEpochMs } from "../../utils/helpers/dates";
import type { Decision } from "./events";

type Stamp = DateLike | null | undefined;

/** `a` is not later than `b`; an unreadable date on either side makes it false (a change). */
const notLater = (a: number, b: number): boolean => !Number.isNaN(a) && !Number.isNaN(b) && a <= b;

/** A missing local `lastSync` is the earliest time. */
export const localLastSyncMs = (lastSync: Stamp): number =>
  lastSync === undefined || lastSync === null ? 0 : toEpochMs(lastSync);

/** The service changed since this window last synchronised: its `lastSync` is later than ours. */
export function serviceSyncedSince(serviceLastSync: Stamp, localLastSync: Stamp): boolean {
  const service = toEpochMs(serviceLastSync ?? undefined);
  const local = localLastSyncMs(localLastSync);
  return !Number.isNaN(service) && !Number.isNaN(local) && service > local;
}

/** What a pass must do, from the two local and two service stamps. */
export function compareLastSyncAndLastInteractionOfBothMaps(
  localLastInteraction: Stamp,
  serviceLastInteraction: Stamp,
  serviceLastSync: Stamp,
  localLastSync: Stamp,
): Decision {
  const nothingNewLocally = notLater(toEpochMs(localLastInteraction ?? undefined), toEpochMs(serviceLastSync ?? undefined));
  const nothingNewOnService = notLater(toEpochMs(serviceLastInteraction ?? undefined), localLastSyncMs(localLastSync));
  if (nothingNewLocally && nothingNewOnService) return "IDLE";
  if (nothingNewOnService) return "SAVEMAP";
  if (nothingNewLocally) return "LOADMAP";
  return "MERGEMAPS";
}
