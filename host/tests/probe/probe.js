// The page the integration tests drive: it records what the host tells it, reports its start
// like the front end does, and leaves a marker when it is closed.
(() => {
  const probe = { events: [], setComplete: null, loadedAt: Date.now() };
  window.__probe = probe;
  // `at` is wall-clock time in milliseconds, comparable with the test program's clock.
  const record = (type) => (event) => probe.events.push({
    type, detail: event.detail === undefined ? null : event.detail, at: performance.timeOrigin + performance.now(),
  });
  for (const type of ["window-type-set", "window-content-update", "open-current-tasks", "open-current-daily-notes"]) {
    window.addEventListener(type, record(type));
  }
  window.addEventListener("popstate", () => probe.events.push({ type: "history", detail: location.href }));

  const host = window.__TESSIL_INTERNALS__;
  window.addEventListener("beforeunload", () => {
    if (host) localStorage.setItem(`probe-closed-${host.label}`, String(Date.now()));
  });
  // Checks for an update and installs it, recording the download's events in arrival order.
  probe.update = async () => {
    const events = [];
    probe.updateEvents = events;
    const channel = host.transformCallback((message) => events.push(message));
    const found = await host.invoke("plugin:updater|check", {});
    if (found) await host.invoke("plugin:updater|download_and_install", { rid: found.rid, channel });
    return { found, events };
  };
  window.addEventListener("load", () => {
    if (!host) return;
    host.invoke("set_complete", { task: "frontend" }).then(
      (value) => { probe.setComplete = { ok: true, value }; },
      (error) => { probe.setComplete = { ok: false, error, type: typeof error }; },
    );
  });
})();
