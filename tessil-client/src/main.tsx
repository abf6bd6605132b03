import "./css/sheets";

// Development and test builds run in plain Chromium: the browser substitute must stand in
// for the host bridge before any module reads it, so everything else loads after it.
async function start(): Promise<void> {
  if (__HOST_SUBSTITUTE__) {
    const { installBrowserHost } = await import("./utils/host/substitute/install");
    installBrowserHost();
  }
  const container = document.getElementById("root");
  if (!container) throw new Error("Failed to find the root element");
  const { boot } = await import("./app/boot");
  boot(container);
}

void start();
