import { onlineManager } from "@tanstack/react-query";
import { apiClient, bearerHeader, checkAccessToken } from "quillo-common-components";
import { mapServiceClient, type ServiceWrite } from "../../stores/mapStore";

/** A plain write of the web service for the map stores; offline or signed out it sends nothing. */
export const postToService: ServiceWrite = async (path, body) => {
  if (!onlineManager.isOnline()) return undefined;
  const check = await checkAccessToken();
  if (!check.continueToRequest) return undefined;
  return (await apiClient.post(path, body, { headers: bearerHeader(check) })).data;
};

mapServiceClient.post = postToService;
