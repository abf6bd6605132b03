import { logger } from "quillo-common-components";
import { createRoot } from "react-dom/client";
import { StrictMode } from "react";
import { App } from "./App";
import { RUNNING_IN_HOST, setComplete } from "../utils/host";
// Points both service clients at the web service before any provider or route loader runs.
import "../api/serverUrl";
import { wireApp } from "./wiring";

export function boot(container: HTMLElement): void {
  wireApp();
  createRoot(container).render(
    <StrictMode>
      <App />
    </StrictMode>,
  );
  // Tells the host this window's front end is up (the splash closes when both halves are).
  if (RUNNING_IN_HOST) {
    setComplete("frontend").catch((error: unknown) => logger.error("❌ Failed to report start-up:", error));
  }
}
