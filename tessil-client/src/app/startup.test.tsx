// @vitest-environment happy-dom
import { act, cleanup, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";

const setComplete = vi.fn<(task: string) => Promise<null>>();
const checkForUpdatesOnStartup = vi.fn();
const loadShortcutConfig = vi.fn<() => Promise<void>>();
vi.mock("../utils/host/commands", async (original) => ({ ...(await original<object>()), setComplete }));
vi.mock("../utils/updates/checkForUpdatesOnStartup", async (original) => ({ ...(await original<object>()), checkForUpdatesOnStartup }));
vi.mock("../CoreComponents/Hotkeys/loadShortcutConfig", () => ({ loadShortcutConfig }));

// Each test is a fresh page load: the once-per-load guards live in the module.
const freshPage = async () => {
  vi.resetModules();
  return import("./startup");
};
const flush = () => act(async () => {});

beforeEach(() => {
  setComplete.mockReset().mockResolvedValue(null);
  checkForUpdatesOnStartup.mockReset();
  loadShortcutConfig.mockReset().mockResolvedValue();
  vi.spyOn(console, "log").mockImplementation(() => {});
  vi.spyOn(console, "error").mockImplementation(() => {});
});
afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
});

// Each test imports the start-up modules afresh, which takes a few seconds on a busy machine.
describe("start-up report outside the host", { timeout: 30_000 }, () => {
  it("reports set_complete once per page load, hands over useMutate, and starts no update check", async () => {
    const { startFrontend } = await freshPage();
    const pkg = await import("quillo-common-components");
    const { useMutate } = await import("../hooks/api/useMutate");
    startFrontend();
    startFrontend();
    await flush();
    expect(setComplete.mock.calls).toEqual([["frontend"]]);
    expect(console.log).toHaveBeenCalledWith("Frontend setup complete");
    expect(pkg.getQRCConfig().useMutateHook).toBe(useMutate);
    expect(checkForUpdatesOnStartup).not.toHaveBeenCalled();
  });

  it("logs a refused report and goes on", async () => {
    setComplete.mockRejectedValue("Invalid task type");
    const { startFrontend } = await freshPage();
    startFrontend();
    await flush();
    expect(console.error).toHaveBeenCalledWith("Failed to notify frontend completion:", "Invalid task type");
  });

  it("starts the shortcut configuration once per page load and logs its failure", async () => {
    loadShortcutConfig.mockRejectedValue(new Error("storage down"));
    const { startShortcutConfig } = await freshPage();
    startShortcutConfig();
    startShortcutConfig();
    await flush();
    expect(loadShortcutConfig).toHaveBeenCalledOnce();
    expect(console.error).toHaveBeenCalledWith("Failed to load shortcut config:", expect.any(Error));
  });
});

describe("Root outside the host", { timeout: 30_000 }, () => {
  it("renders its child inside the providers and does not listen for update-available", async () => {
    vi.resetModules();
    const { createMemoryRouter, RouterProvider } = await import("react-router");
    const { Root } = await import("./Root");
    const router = createMemoryRouter([{ path: "/", element: <Root />, children: [{ index: true, element: <p>child page</p> }] }]);
    render(<RouterProvider router={router} />);
    await screen.findByText("child page");
    act(() => {
      window.dispatchEvent(new CustomEvent("update-available", { detail: { available: true, version: "9.9.9", notes: null, date: null, update: 1 } }));
    });
    expect(screen.queryByTestId("update-notification")).toBeNull();
    expect(setComplete).toHaveBeenCalledOnce();
  });
});
