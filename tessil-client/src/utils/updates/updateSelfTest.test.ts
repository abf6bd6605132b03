// @vitest-environment happy-dom
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { BrowserHost, type BrowserHostOptions } from "../host/substitute/browserHost";

// Each test is a fresh page load, inside the host or in a plain browser as `env` says.
const env = vi.hoisted(() => ({ inHost: true }));
vi.mock("quillo-common-components", async (importOriginal) => {
  const actual = await importOriginal<typeof import("quillo-common-components")>();
  return Object.defineProperty({ ...actual }, "RUNNING_IN_HOST", { get: () => env.inHost, enumerable: true });
});

async function loadPage(options: BrowserHostOptions | "outside the host" = {}) {
  env.inHost = options !== "outside the host";
  const host = env.inHost ? new BrowserHost(options as BrowserHostOptions) : undefined;
  if (host) window.__TESSIL_INTERNALS__ = host;
  delete window.testUpdateSystem;
  vi.resetModules();
  await import("./updateSelfTest");
  return { host, selfTest: window.testUpdateSystem! };
}

beforeEach(() => {
  for (const level of ["log", "warn", "error"] as const) vi.spyOn(console, level).mockImplementation(() => {});
});
afterEach(() => {
  delete window.__TESSIL_INTERNALS__;
  vi.restoreAllMocks();
});

describe("the update self-test", { timeout: 30_000 }, () => {
  it("registers run, runSilent and testRestart, and says how to call them", async () => {
    const { selfTest } = await loadPage();
    expect(Object.keys(selfTest).sort()).toEqual(["run", "runSilent", "testRestart"]);
    expect(vi.mocked(console.log).mock.calls.flat().join(" ")).toContain("testUpdateSystem.runSilent()");
  });

  it("runs a real check and the host's report inside the host, and restarts nothing", async () => {
    const { host, selfTest } = await loadPage({ updater: { update: { rid: 1, version: "1.0.10", date: null, body: null } } });
    const result = await selfTest.runSilent();
    expect(result).toMatchObject({
      success: true,
      results: { inHost: true, updateCheck: true, processOperations: true, debugCommand: true, permissions: true },
      errors: [],
    });
    expect(result.details).toContain("Host report: Update system: browser substitute");
    expect(host!.calls.map((call) => call.cmd)).toEqual(["plugin:updater|check", "debug_update_system"]);
    expect(host!.restarts).toBe(0);
  });

  it("reports a failing check and a refused host report", async () => {
    const { selfTest } = await loadPage({ updater: { checkError: "Update endpoint answered 500" }, refused: ["debug_update_system"] });
    const result = await selfTest.run();
    expect(result.success).toBe(false);
    expect(result.results).toEqual({ inHost: true, updateCheck: false, processOperations: true, debugCommand: false, permissions: true });
    expect(result.errors).toEqual(["Update check failed: Update endpoint answered 500", "debug_update_system failed: Command debug_update_system not allowed by ACL"]);
    expect(console.log).toHaveBeenCalledWith("❌ 3/5 checks passed");
  });

  it("stops after the first point outside the host", async () => {
    const { selfTest } = await loadPage("outside the host");
    const result = await selfTest.runSilent();
    expect(result.success).toBe(false);
    expect(Object.values(result.results)).toEqual([false, false, false, false, false]);
    expect(result.errors).toHaveLength(1);
  });

  it.each([
    { case: "the relaunch works", host: {}, want: { restarted: true }, calls: ["plugin:process|restart"] },
    { case: "both methods fail", host: { restartError: "spawn failed" }, want: { restarted: false, message: "All automatic restart methods failed. Please restart manually." }, calls: ["plugin:process|restart", "restart_application"] },
  ])("testRestart when $case", async ({ host: options, want, calls }) => {
    const { host, selfTest } = await loadPage(options);
    expect(await selfTest.testRestart()).toMatchObject(want);
    expect(host!.calls.map((call) => call.cmd)).toEqual(calls);
  });
});
