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
  window.addEventListener("load", () => {
    if (!host) return;
    host.invoke("set_complete", { task: "frontend" }).then(
      (value) => { probe.setComplete = { ok: true, value }; },
      (error) => { probe.setComplete = { ok: false, error, type: typeof error }; },
    );
  });
})();
