import { createRoot } from "react-dom/client";
import { StrictMode } from "react";
import { RouterProvider } from "react-router/dom";
// Points both service clients at the web service before any provider or route loader runs.
import "../api/serverUrl";
// Installs the update system's developer self-test on the page.
import "../utils/updates/updateSelfTest";
import { ROUTES } from "./router";
import { wireApp } from "./wiring";

export function boot(container: HTMLElement): void {
  wireApp();
  createRoot(container).render(
    <StrictMode>
      <RouterProvider router={ROUTES} />
    </StrictMode>,
  );
}
