// @vitest-environment happy-dom
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { BrowserHost, type UpdaterScript } from "../host/substitute/browserHost";
import { UPDATE_AVAILABLE_EVENT, type UpdateInfo } from "./checkForUpdatesOnStartup";

// Each test is a fresh page load, inside the host or in a plain browser as `env` says.
const env = vi.hoisted(() => ({ inHost: true }));
vi.mock("quillo-common-components", async (importOriginal) => {
  const actual = await importOriginal<typeof import("quillo-common-components")>();
  return Object.defineProperty({ ...actual }, "RUNNING_IN_HOST", { get: () => env.inHost, enumerable: true });
});

const UPDATE = { rid: 7, version: "1.0.10", date: "2026-12-17T12:00:00Z", body: "Faster maps" };

let announced: UpdateInfo[];
const onAnnounce = (event: Event) => announced.push((event as CustomEvent<UpdateInfo>).detail);

async function startPage(updater: Partial<UpdaterScript> | "outside the host") {
  env.inHost = updater !== "outside the host";
  const host = env.inHost ? new BrowserHost({ updater: updater as Partial<UpdaterScript> }) : undefined;
  if (host) window.__TESSIL_INTERNALS__ = host;
  vi.resetModules();
  const { checkForUpdatesOnStartup } = await import("./checkForUpdatesOnStartup");
  checkForUpdatesOnStartup();
  return { asked: () => host?.calls.filter((call) => call.cmd === "plugin:updater|check").length ?? 0 };
}

beforeEach(() => {
  vi.useFakeTimers();
  announced = [];
  window.addEventListener(UPDATE_AVAILABLE_EVENT, onAnnounce);
  for (const level of ["log", "warn", "error"] as const) vi.spyOn(console, level).mockImplementation(() => {});
});
afterEach(() => {
  window.removeEventListener(UPDATE_AVAILABLE_EVENT, onAnnounce);
  delete window.__TESSIL_INTERNALS__;
  vi.useRealTimers();
  vi.restoreAllMocks();
});

// Each test imports the module afresh, which takes a few seconds on a busy machine.
describe("the start-up update check", { timeout: 30_000 }, () => {
  it("asks the updater once, 5000 ms after start, and announces the update it found", async () => {
    const page = await startPage({ update: UPDATE });
    await vi.advanceTimersByTimeAsync(4999);
    expect(page.asked()).toBe(0);
    await vi.advanceTimersByTimeAsync(1);
    await vi.advanceTimersByTimeAsync(60_000);
    expect(page.asked()).toBe(1);
    expect(console.log).toHaveBeenCalledWith("🎉 Update 1.0.10 is available!");
    expect(announced).toEqual([{ available: true, version: "1.0.10", notes: "Faster maps", date: "2026-12-17T12:00:00Z", update: 7 }]);
  });

  it.each([
    { case: "no update", updater: { update: null }, logged: ["log", "✅ Application is up to date"] },
    { case: "a failing check", updater: { checkError: "Update endpoint answered 500" }, logged: ["error", "Error checking for updates:", "Update endpoint answered 500"] },
    { case: "an answer without a version", updater: { update: { rid: 1, date: null, body: null } as never }, logged: ["warn", "Update check answered an unexpected shape:", { rid: 1, date: null, body: null }] },
    { case: "an answer that is not an object", updater: { update: "1.0.10" as never }, logged: ["warn", "Update check answered an unexpected shape:", "1.0.10"] },
  ])("announces nothing for $case and logs why", async ({ updater, logged: [level, ...line] }) => {
    const page = await startPage(updater);
    await vi.advanceTimersByTimeAsync(5000);
    expect(page.asked()).toBe(1);
    expect(console[level as "log"]).toHaveBeenCalledWith(...line);
    expect(announced).toEqual([]);
  });

  it("asks nothing outside the host", async () => {
    await startPage("outside the host");
    await vi.advanceTimersByTimeAsync(60_000);
    expect(vi.getTimerCount()).toBe(0);
    expect(console.log).not.toHaveBeenCalled();
    expect(console.error).not.toHaveBeenCalled();
    expect(announced).toEqual([]);
  });
});
