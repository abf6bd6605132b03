// @vitest-environment happy-dom
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { BrowserHost, type BrowserHostOptions } from "../../utils/host/substitute/browserHost";
import type { UpdateInfo } from "../../utils/updates/checkForUpdatesOnStartup";

// The card runs inside the host: the substitute answers the bridge, one fresh one per test.
const env = vi.hoisted(() => ({ inHost: true }));
vi.mock("quillo-common-components", async (importOriginal) => {
  const actual = await importOriginal<typeof import("quillo-common-components")>();
  return Object.defineProperty({ ...actual }, "RUNNING_IN_HOST", { get: () => env.inHost, enumerable: true });
});

const MB = 1024 * 1024;
const UPDATE = { rid: 42, version: "1.0.10", date: "2026-12-17", body: "Faster maps" };
const INFO: UpdateInfo = { available: true, version: "1.0.10", notes: "Faster maps", date: "2026-12-17", update: 7 };
const ACL = "Command plugin:process|restart not allowed by ACL";

type Rtl = typeof import("@testing-library/react");
type React = typeof import("react");
let rtl: Rtl;
let react: React;
let Card: typeof import("./UpdateNotification").UpdateNotification;
let host: BrowserHost;
let onClose: ReturnType<typeof vi.fn>;

// Loaded once, after the mock above: the set-up file loaded the bridge modules before it.
beforeAll(async () => {
  // The card's animations run on the animation frame loop: this DOM's native animations
  // reject when cancelled, which the motion library does not expect.
  delete (Element.prototype as Partial<Element>).animate;
  vi.resetModules();
  rtl = await import("@testing-library/react");
  react = await import("react");
  Card = (await import("./UpdateNotification")).UpdateNotification;
  // The page's DOM runs no real animations; what they look like is checked in Chromium.
  (await import("motion/react")).MotionGlobalConfig.skipAnimations = true;
}, 30_000);

function showCard(options: BrowserHostOptions = {}, info: UpdateInfo | null = INFO) {
  host = new BrowserHost({ ...options, updater: { update: UPDATE, downloadEvents: [], ...options.updater } });
  window.__TESSIL_INTERNALS__ = host;
  onClose = vi.fn();
  const view = rtl.render(react.createElement(Card, { updateInfo: info, isVisible: true, onClose }));
  return view;
}

const text = (testId: string) => rtl.screen.queryByTestId(testId)?.textContent ?? null;
const mainButton = () => rtl.screen.getAllByRole("button").at(-2)!;
const press = (name: string | RegExp) => rtl.act(async () => rtl.fireEvent.click(rtl.screen.getByRole("button", { name })));
const advance = (ms: number) => rtl.act(async () => void (await vi.advanceTimersByTimeAsync(ms)));
const calls = (cmd: string) => host.calls.filter((call) => call.cmd === cmd).length;

beforeEach(() => {
  vi.useFakeTimers();
  for (const level of ["log", "warn", "error"] as const) vi.spyOn(console, level).mockImplementation(() => {});
});
afterEach(() => {
  rtl.cleanup();
  delete window.__TESSIL_INTERNALS__;
  vi.useRealTimers();
  vi.restoreAllMocks();
});

describe("Update Now", () => {
  it("installs the update of its own second check, shows the progress, and restarts 1000 ms after the install", async () => {
    let hold!: () => void;
    showCard();
    host.override("plugin:updater|download_and_install", async ({ channel }) => {
      const send = (message: unknown) => host.dispatchChannel(Number(channel), message);
      send({ event: "Started", data: { contentLength: 3 * MB } });
      send({ event: "Progress", data: { chunkLength: MB } });
      await new Promise<void>((resolve) => (hold = resolve));
      send({ event: "Finished" });
      return null;
    });
    await press("Update Now");
    await advance(20); // progress shows at the next frame
    expect(host.calls.find((call) => call.cmd === "plugin:updater|download_and_install")?.args.rid).toBe(42);
    expect([text("update-phase-text"), text("update-percentage"), text("update-sizes")]).toEqual(["Downloading update...", "33%", "1.0 MB3.0 MB"]);
    expect(rtl.screen.getByTestId("update-bar-fill").style.width).toBe("33%");
    expect(text("update-footnote")).toBe("The app will restart after the update is complete");
    expect(rtl.screen.getAllByRole("button").map((b) => [b.textContent, (b as HTMLButtonElement).disabled])).toEqual([
      ["", true],
      ["Downloading update...", true],
      ["Later", true],
    ]);

    await rtl.act(async () => hold());
    expect([text("update-phase-text"), text("update-percentage")]).toEqual(["Update complete! Restarting...", "100%"]);
    await advance(999);
    expect(calls("plugin:process|restart")).toBe(0);
    await advance(1);
    expect([calls("plugin:process|restart"), calls("restart_application"), host.restarts]).toEqual([1, 0, 1]);
  });

  it("holds the percentage at 0 when the download announced 0 bytes, then 100 once finished", async () => {
    let hold!: () => void;
    showCard();
    host.override("plugin:updater|download_and_install", async ({ channel }) => {
      host.dispatchChannel(Number(channel), { event: "Started", data: { contentLength: 0 } });
      host.dispatchChannel(Number(channel), { event: "Progress", data: { chunkLength: MB } });
      await new Promise<void>((resolve) => (hold = resolve));
      host.dispatchChannel(Number(channel), { event: "Finished" });
      await new Promise(() => {});
    });
    await press("Update Now");
    await advance(20);
    expect([text("update-percentage"), text("update-sizes")]).toEqual(["0%", null]);
    await rtl.act(async () => hold());
    expect([text("update-phase-text"), text("update-percentage")]).toEqual(["Installing update...", "100%"]);
  });

  it.each([
    { case: "the second check finds nothing", host: { updater: { update: null } }, error: "No update available" },
    { case: "the second check fails with a text", host: { updater: { checkError: "Update endpoint answered 404" } }, error: "Update failed" },
    { case: "a refused package (plain text)", host: { updater: { installError: "Signature verification failed" } }, error: "Update failed" },
    { case: "the download fails with an error object", download: () => Promise.reject(new Error("Disk full")), error: "Disk full" },
    { case: "the download fails with an empty error object", download: () => Promise.reject(new Error("")), error: "Update failed" },
  ])("ends in the error phase when $case", async ({ host: options, download, error }) => {
    showCard(options);
    if (download) host.override("plugin:updater|download_and_install", download);
    await press("Update Now");
    expect([text("update-phase-text"), text("update-error"), mainButton().textContent, (mainButton() as HTMLButtonElement).disabled]).toEqual([
      "Update failed",
      error,
      "Update failed",
      false,
    ]);
    expect(rtl.screen.getByTestId("update-phase-alert")).toBeTruthy();
    expect([calls("plugin:process|restart"), text("update-footnote")]).toEqual([0, null]);
  });
});

describe("the restart sequence after an install", () => {
  const GAVE_UP = "Unable to restart automatically. Please restart the application manually to complete the update.";
  const DENIED = "Restart permission denied. Please restart the application manually.";
  const objectFailure = (failure: unknown) => () => Promise.reject(failure);
  const textFailure = (failure: string) => () => {
    throw failure;
  };
  type Outcome = (() => unknown) | "ok";
  const ok = () => null;

  it.each<{ case: string; relaunch: Outcome; app: Outcome; texts: string[]; relaunches: number; appCalls: number }>([
    { case: "the relaunch succeeds", relaunch: "ok", app: "ok", texts: [], relaunches: 1, appCalls: 0 },
    { case: "the relaunch fails, restart_application succeeds", relaunch: textFailure("spawn failed"), app: "ok", texts: [], relaunches: 1, appCalls: 1 },
    {
      case: "both fail with texts that name no permission",
      relaunch: textFailure("spawn failed"),
      app: textFailure("Executable not found"),
      texts: ["Restart attempt 1 failed. Retrying...", "Restart attempt 2 failed. Retrying...", GAVE_UP],
      relaunches: 3,
      appCalls: 3,
    },
    { case: "the relaunch is refused with the bridge's plain text", relaunch: textFailure(ACL), app: textFailure("spawn failed"), texts: [DENIED], relaunches: 1, appCalls: 1 },
    { case: "the relaunch is refused with an error object", relaunch: objectFailure(new Error(ACL)), app: objectFailure(new Error("spawn failed")), texts: [DENIED], relaunches: 1, appCalls: 1 },
    { case: "restart_application names a permission", relaunch: textFailure("spawn failed"), app: textFailure("permission denied"), texts: [DENIED], relaunches: 1, appCalls: 1 },
    {
      case: "failures that are neither text nor error object",
      relaunch: objectFailure({ code: 5 }),
      app: objectFailure(undefined),
      texts: ["Restart attempt 1 failed. Retrying...", "Restart attempt 2 failed. Retrying...", GAVE_UP],
      relaunches: 3,
      appCalls: 3,
    },
    { case: "empty texts", relaunch: textFailure(""), app: textFailure(""), texts: ["Restart attempt 1 failed. Retrying...", "Restart attempt 2 failed. Retrying...", GAVE_UP], relaunches: 3, appCalls: 3 },
  ])("$case", async ({ relaunch, app, texts, relaunches, appCalls }) => {
    showCard();
    host.override("plugin:process|restart", relaunch === "ok" ? ok : relaunch);
    host.override("restart_application", app === "ok" ? ok : app);
    await press("Update Now");
    const seen: (string | null)[] = [];
    await advance(1000);
    for (let attempt = 0; attempt < 4; attempt++) {
      const error = text("update-error");
      if (error !== null && error !== seen.at(-1)) seen.push(error);
      expect(text("update-phase-text")).toBe("Update complete! Restarting...");
      await advance(2000);
    }
    await advance(60_000);
    expect(seen).toEqual(texts);
    expect([calls("plugin:process|restart"), calls("restart_application")]).toEqual([relaunches, appCalls]);
    // Every sequence that did not restart ends asking for a manual restart.
    expect(rtl.screen.queryByRole("button", { name: "Close & Restart Manually" }) !== null).toBe(texts.length > 0);
  });

  it("clears the error at the start of each attempt and closes with Close & Restart Manually, keeping its state", async () => {
    let refuse!: (failure: string) => void;
    showCard({ restartError: "spawn failed" });
    await press("Update Now");
    await advance(1000);
    expect(text("update-error")).toBe("Restart attempt 1 failed. Retrying...");
    host.override("plugin:process|restart", () => new Promise((_, reject) => (refuse = reject)));
    await advance(2000);
    expect(text("update-error")).toBeNull();
    await rtl.act(async () => refuse("spawn failed"));
    expect(text("update-error")).toBe("Restart attempt 2 failed. Retrying...");
    await advance(2000);
    await rtl.act(async () => refuse("spawn failed"));
    expect(text("update-error")).toBe("Unable to restart automatically. Please restart the application manually to complete the update.");
    await press("Close & Restart Manually");
    expect(onClose).toHaveBeenCalledOnce();
  });
});

describe("closing the card", () => {
  it("is ignored while downloading or installing, and otherwise hides the card", async () => {
    let finish!: () => void;
    let install!: () => void;
    showCard();
    host.override("plugin:updater|download_and_install", async ({ channel }) => {
      host.dispatchChannel(Number(channel), { event: "Started", data: { contentLength: 10 } });
      await new Promise<void>((resolve) => (finish = resolve));
      host.dispatchChannel(Number(channel), { event: "Finished" });
      await new Promise<void>((resolve) => (install = resolve));
      throw "Could not write the program file";
    });
    await press("Update Now");
    const closeButtons = () => [rtl.screen.getByRole("button", { name: "Close" }), rtl.screen.getByRole("button", { name: "Later" })];
    for (const phase of ["Downloading update...", "Installing update..."]) {
      expect(text("update-phase-text")).toBe(phase);
      // Even a click that reaches a disabled control changes nothing.
      for (const button of closeButtons()) {
        (button as HTMLButtonElement).disabled = false;
        await rtl.act(async () => rtl.fireEvent.click(button));
      }
      await rtl.act(async () => (phase === "Downloading update..." ? finish() : install()));
    }
    expect(onClose).not.toHaveBeenCalled();
    expect(text("update-error")).toBe("Update failed");
    await press("Later");
    await press("Close");
    expect(onClose).toHaveBeenCalledTimes(2);
  });

  it("keeps phase, progress and error when shown again", async () => {
    const view = showCard({ updater: { update: null } });
    await press("Update Now");
    view.rerender(react.createElement(Card, { updateInfo: INFO, isVisible: false, onClose }));
    await advance(1000);
    expect(rtl.screen.queryByTestId("update-notification")).toBeNull();
    view.rerender(react.createElement(Card, { updateInfo: INFO, isVisible: true, onClose }));
    expect([text("update-phase-text"), text("update-error")]).toEqual(["Update failed", "No update available"]);
  });

  it.each([
    { case: "waiting to restart", installAfterUnmount: false },
    { case: "still installing", installAfterUnmount: true },
  ])("restarts nothing once the card unmounts $case", async ({ installAfterUnmount }) => {
    let install!: () => void;
    showCard();
    if (installAfterUnmount) host.override("plugin:updater|download_and_install", () => new Promise((resolve) => (install = () => resolve(null))));
    await press("Update Now");
    rtl.cleanup();
    if (installAfterUnmount) await rtl.act(async () => install());
    await vi.advanceTimersByTimeAsync(60_000);
    expect(calls("plugin:process|restart")).toBe(0);
  });
});

describe("what the card shows", () => {
  it("shows markup in the version and notes as text", () => {
    const notes = `<img src=x onerror=alert(1)> ${"long notes ".repeat(5000)}`;
    showCard({}, { ...INFO, version: "<b>2.0</b>", notes });
    expect(text("update-version")).toBe("Tessil v<b>2.0</b> is ready to install");
    expect(text("update-notes")).toBe(notes);
    expect(rtl.screen.getByTestId("update-notes").className).toContain("line-clamp-3");
    expect(document.querySelector("img")).toBeNull();
  });

  it("does nothing outside the host", async () => {
    showCard();
    env.inHost = false;
    try {
      await press("Update Now");
      expect([host.calls.length, text("update-phase-text")]).toEqual([0, "Ready to update"]);
    } finally {
      env.inHost = true;
    }
  });
});
