import type { ReactNode } from "react";
import { sessionClient, setClientBaseUrl } from "../http/clients";

/** Points the session client at the service (the root module has done so already at load). */
export function AppProvider({ baseURL, children }: { baseURL: string; children?: ReactNode }) {
  setClientBaseUrl(sessionClient, baseURL);
  return <>{children}</>;
}
