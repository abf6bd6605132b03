// @vitest-environment happy-dom
import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { SyncingModal } from "./SyncingModal";

afterEach(cleanup);

describe("SyncingModal", () => {
  it("stays open on Escape and outside clicks, titled for screen readers only", () => {
    const handleClose = vi.fn();
    render(<SyncingModal isOpen handleClose={handleClose} />);
    const panel = screen.getByTestId("syncing-modal");
    expect(screen.getByText("Ongoing Map Synchronization").className).toContain("sr-only");
    act(() => {
      fireEvent.keyDown(panel, { key: "Escape" });
      fireEvent.pointerDown(document.body);
    });
    expect(handleClose).not.toHaveBeenCalled();
    expect(screen.getByTestId("syncing-modal")).toBeTruthy();
  });

  it("shows nothing when closed", () => {
    render(<SyncingModal />);
    expect(screen.queryByTestId("syncing-modal")).toBeNull();
  });
});
