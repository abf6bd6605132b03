// @vitest-environment happy-dom
import { cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { ErrorBoundary } from "./ErrorBoundary";

afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
});

function Dashboard(): never {
  throw new TypeError("folders is undefined");
}

describe("ErrorBoundary", () => {
  it("replaces a screen that throws with the error page, logs it, and reloads the same address", () => {
    const logged = vi.spyOn(console, "error").mockImplementation(() => {});
    const reload = vi.fn();
    vi.spyOn(window, "location", "get").mockReturnValue({ ...window.location, reload } as Location);
    render(
      <ErrorBoundary>
        <Dashboard />
      </ErrorBoundary>,
    );
    const page = screen.getByRole("alert");
    expect(page.querySelector("h1")?.textContent).toBe("Something went wrong");
    expect(page.textContent).toContain("An unexpected error has occurred. Our team has been notified and is working on a fix.");
    const details = page.querySelector("details")!;
    expect(details.open).toBe(false);
    expect(details.querySelector("summary")?.textContent).toBe("Error Details");
    expect(details.querySelector("pre")?.textContent).toBe("TypeError: folders is undefined");
    expect(logged.mock.calls.some(([first]) => first === "ErrorBoundary caught an error:")).toBe(true);
    fireEvent.click(screen.getByRole("button", { name: "Reload Page" }));
    expect(reload).toHaveBeenCalledOnce();
  });

  it("shows a given fallback instead of the error page", () => {
    vi.spyOn(console, "error").mockImplementation(() => {});
    render(
      <ErrorBoundary fallback={<p>fallback</p>}>
        <Dashboard />
      </ErrorBoundary>,
    );
    expect(screen.getByText("fallback")).toBeTruthy();
  });
});
