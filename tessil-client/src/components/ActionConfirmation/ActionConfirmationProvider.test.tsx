// @vitest-environment happy-dom
import { act, cleanup, fireEvent, render, renderHook, screen } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { VideoControlProvider, useVideoControl } from "../VideoControl/VideoControlProvider";
import { ActionConfirmationProvider, useActionConfirmation, type ActionConfirmation } from "./ActionConfirmationProvider";

afterEach(cleanup);

function mountDialog() {
  const handle: { current?: ActionConfirmation } = {};
  function Probe() {
    handle.current = useActionConfirmation();
    return null;
  }
  render(
    <ActionConfirmationProvider>
      <Probe />
    </ActionConfirmationProvider>,
  );
  const open = (...args: Parameters<ActionConfirmation["openModal"]>) => act(() => handle.current!.openModal(...args));
  return { handle, open };
}

const dialog = () => screen.queryByTestId("action-confirmation");
const button = (name: string) => screen.getByRole("button", { name });

function deferred() {
  let settle!: { resolve: () => void; reject: (error: Error) => void };
  const promise = new Promise<void>((resolve, reject) => (settle = { resolve, reject }));
  return { promise, ...settle };
}

describe("confirmation dialog", () => {
  it("with an empty title and message asks the general question with a destructive Delete", () => {
    const { open } = mountDialog();
    open("", "", () => {});
    expect(dialog()?.textContent).toContain("Continue this action?");
    expect(dialog()?.textContent).toContain("Proceed to perform this action");
    expect(button("Delete").className).toContain("from-destructive");
    expect(button("Cancel")).toBeTruthy();
    expect(screen.getByTestId("overlay-backdrop").style.backgroundColor).toBe("rgba(0, 0, 0, 0.95)");
    expect(screen.getByTestId("overlay-panel").style.width).toBe("65%");
  });

  it.each([
    ["succeeds", (d: ReturnType<typeof deferred>) => d.resolve()],
    ["fails", (d: ReturnType<typeof deferred>) => d.reject(new Error("no"))],
  ])("keeps the action button busy while the action runs, then closes whether it %s", async (_how, settle) => {
    const { handle, open } = mountDialog();
    const running = deferred();
    open("Remove map?", "It goes for good.", () => running.promise, "Remove", "default");
    expect(dialog()?.textContent).toContain("Remove map?");
    fireEvent.click(button("Remove"));
    expect(button("Remove").getAttribute("aria-busy")).toBe("true");
    expect(handle.current!.isLoading).toBe(true);
    await act(async () => {
      settle(running);
      await running.promise.catch(() => {});
    });
    expect(dialog()).toBeNull();
    expect(handle.current!.isLoading).toBe(false);
  });

  it.each([
    ["Cancel", () => fireEvent.click(button("Cancel"))],
    ["Escape", () => fireEvent.keyDown(document, { key: "Escape" })],
    ["a click outside", () => fireEvent.click(screen.getByTestId("overlay-backdrop"))],
  ])("closes on %s and forgets the action", (_how, dismiss) => {
    const { open } = mountDialog();
    const action = vi.fn();
    open("", "", action);
    act(dismiss);
    expect(dialog()).toBeNull();
    open("", "", null);
    fireEvent.click(button("Delete"));
    expect(action).not.toHaveBeenCalled();
  });

  it("replaces its content on a second openModal, and only the newer action runs", async () => {
    const { open } = mountDialog();
    const first = vi.fn();
    const second = vi.fn();
    open("First", "", first, "One");
    open("Second", "", second, "Two");
    expect(dialog()?.textContent).toContain("Second");
    expect(screen.queryByRole("button", { name: "One" })).toBeNull();
    await act(async () => fireEvent.click(button("Two")));
    expect(second).toHaveBeenCalledOnce();
    expect(first).not.toHaveBeenCalled();
  });
});

describe("hooks outside their providers", () => {
  it.each<[string, () => unknown, string]>([
    ["useActionConfirmation", useActionConfirmation, "useActionConfirmation must be used within a ActionConfirmationProvider"],
    ["useVideoControl", useVideoControl, "useVideoControl must be used within a VideoControlProvider"],
  ])("%s fails with its message", (_name, hook, message) => {
    vi.spyOn(console, "error").mockImplementation(() => {});
    expect(() => renderHook(hook)).toThrow(message);
  });
});

describe("video play state", () => {
  it("sets one item's entry and leaves every other item as it was", () => {
    const { result } = renderHook(useVideoControl, { wrapper: VideoControlProvider });
    act(() => result.current.setPlayVideo("item_a", true));
    act(() => result.current.setPlayVideo("item_b", true));
    act(() => result.current.setPlayVideo("item_a", false));
    expect(result.current.playVideoMap).toEqual({ item_a: false, item_b: true });
  });
});
