import { onlineManager } from "@tanstack/react-query";
import { apiClient, bearerHeader, checkAccessToken } from "quillo-common-components";
import type { ServiceWrite } from "../../stores/mapDocument";

/** A plain write of the web service for the map stores; offline or signed out it sends nothing. */
export const postToService: ServiceWrite = async (path, body) => {
  if (!onlineManager.isOnline()) return undefined;
  const check = await checkAccessToken();
  if (!check.continueToRequest) return undefined;
  return (await apiClient.post(path, body, { headers: bearerHeader(check) })).data;
};
