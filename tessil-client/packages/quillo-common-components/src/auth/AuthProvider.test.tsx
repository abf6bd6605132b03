// @vitest-environment happy-dom
import { act, render, renderHook } from "@testing-library/react";
import { describe, expect, it } from "vitest";
import { getStorage, setStorage } from "../session/storage";
import { AuthProvider, useAuth, useIsUserLoggedIn } from "./AuthProvider";

describe("account context", () => {
  it("outside a provider holds no account and setters that do nothing", () => {
    const { result } = renderHook(() => ({ auth: useAuth(), signedIn: useIsUserLoggedIn() }));
    act(() => result.current.auth.handleSetAccount({ id: "a" }));
    expect(result.current.auth.account).toBeUndefined();
    expect(result.current.signedIn).toBe(false);
  });

  it("starts from the stored account and stores a new one", () => {
    localStorage.clear();
    setStorage("account", { id: "stored" });
    let seen: ReturnType<typeof useAuth> | undefined;
    const Probe = () => {
      seen = useAuth();
      return null;
    };
    render(
      <AuthProvider>
        <Probe />
      </AuthProvider>,
    );
    expect(seen?.account).toEqual({ id: "stored" });
    act(() => seen!.handleSetAccount(null));
    expect(seen?.account).toEqual({ id: "stored" });
    act(() => seen!.handleSetAccount({ id: "new" }));
    expect(seen?.account).toEqual({ id: "new" });
    expect(getStorage("account")).toEqual({ id: "new" });
  });
});
