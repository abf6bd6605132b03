/**
 * Page side of the theme dialog benchmark: the dialog as the map page shows it, over cached
 * reads of 100 global and 50 map style shortcuts, with a React Profiler around it.
 */
import "../../src/css/sheets";
import { onlineManager, QueryClientProvider } from "@tanstack/react-query";
import { Profiler } from "react";
import { createRoot } from "react-dom/client";
import { MemoryRouter } from "react-router";
import { QUERYCLIENT, QUERYKEYS } from "../../src/api";
import { ThemeAndStyleModal } from "../../src/components/themeAndStyleSettings/ThemeAndStyleModal";
import { OverlayMenuWrapper } from "../../src/CoreComponents/Overlays/OverlayMenuWrapper";
import { overlayMenuWrapperProps } from "../../src/CoreComponents/Overlays/overlayMenuWrapperProps";

const frame = () => new Promise((resolve) => requestAnimationFrame(resolve));

const shortcut = (id: string, index: number) => ({
  _id: `_${id}`,
  id,
  isActive: index % 3 !== 0,
  name: `Style ${id}`,
  shortcut: `mod+alt+Key${String.fromCharCode(65 + (index % 26))}`,
  alternativeShortcut: "",
  styleObject: JSON.stringify({ fontSize: 12 + (index % 10), textColor: "#ffffff", fillColor: `#${(index * 2654435).toString(16).slice(-6).padStart(6, "0")}`, border: { color: "#BBF7D0", thickness: "_1" } }),
});

const THEME = { id: "theme_1", _id: "_theme_1", name: "Default", accountId: "a", userId: "u", canvasBackground: "#1E1D1D", defaultColor: "#ffffff", defaultItemWidth: 250, fontSize: "16px", __v: 0 };

/** Opens the dialog; the time until its Global rows are drawn and two frames have passed. */
export async function openDialog(globals: number, mapShortcuts: number) {
  // Offline: the reads come from the cache alone.
  onlineManager.setOnline(false);
  const mapId = "bench-theme";
  QUERYCLIENT.setQueryData([QUERYKEYS.STYLE], {
    theme: [THEME],
    userGlobalStyles: { _id: "g", id: "g", styleShortcuts: Array.from({ length: globals }, (_, i) => shortcut(`g${i}`, i)) },
  });
  QUERYCLIENT.setQueryData(["MapFromBackend", mapId], {
    mapId,
    name: "Bench",
    theme: { ...THEME, styleShortcuts: Array.from({ length: mapShortcuts }, (_, i) => shortcut(`m${i}`, i)) },
  });
  const commits: { duration: number; at: number }[] = [];
  window.__themeBench = { commits };
  const host = document.createElement("div");
  document.body.append(host);
  const start = performance.now();
  const root = createRoot(host);
  window.__closeThemeDialog = () => {
    root.unmount();
    host.remove();
  };
  root.render(
    <QueryClientProvider client={QUERYCLIENT}>
      <MemoryRouter>
        <Profiler id="dialog" onRender={(_id, _phase, duration, _base, _start, commitTime) => commits.push({ duration, at: commitTime })}>
          <OverlayMenuWrapper {...overlayMenuWrapperProps} width={0.65}>
            <ThemeAndStyleModal mapId={mapId} />
          </OverlayMenuWrapper>
        </Profiler>
      </MemoryRouter>
    </QueryClientProvider>,
  );
  while (document.querySelectorAll("[data-testid=style-row]").length < globals) await frame();
  await frame();
  await frame();
  return { drawnMs: performance.now() - start, rows: document.querySelectorAll("[data-testid=style-row]").length };
}

declare global {
  interface Window {
    __themeBench?: { commits: { duration: number; at: number }[] };
    __closeThemeDialog?: () => void;
  }
}
