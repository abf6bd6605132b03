import { useMutate } from "./useMutate";

/** Whether the hint over an empty map is shown; the trailing slash is the service's path. */
export function useUpdateEmptyMapOverlayDisplay() {
  return useMutate<{ showEmptyMapOverlay: boolean }>({ url: "/api/user/", method: "PUT" });
}
