import { onlineManager, QueryClient } from "@tanstack/react-query";
import MockAdapter from "axios-mock-adapter";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { installMemoryLocalStorage, stubPageNavigator } from "../../../../src/test/session";
import { AppError } from "../errors/AppError";
import { apiClient } from "../http/clients";
import { setStorage } from "../session/storage";
import { sendPackageWrite } from "./useMutate";

describe("the package's write", () => {
  let mock: MockAdapter;
  let logs: unknown[];
  const queryClient = new QueryClient();
  beforeEach(() => {
    installMemoryLocalStorage();
    setStorage("accessToken", "tok");
    setStorage("accessTokenExpiry", "2999-01-01T00:00:00.000Z");
    mock = new MockAdapter(apiClient);
    logs = [];
    vi.spyOn(console, "log").mockImplementation((line) => void logs.push(line));
    vi.spyOn(console, "error").mockImplementation((line) => void logs.push(line));
  });
  afterEach(() => {
    mock.restore();
    onlineManager.setOnline(true);
    vi.restoreAllMocks();
  });

  it("sends multipart only for the request that asks for it", async () => {
    mock.onPost("/avatar").reply(200, { ok: 1 });
    const onSuccess = vi.fn();
    await sendPackageWrite({ url: "/avatar", method: "POST", isFormData: true, onSuccess }, { a: 1 }, queryClient);
    await sendPackageWrite({ url: "/avatar", method: "POST" }, { a: 1 }, queryClient);
    const [first, second] = mock.history.post;
    expect(first?.headers?.["Content-Type"]).toBe("multipart/form-data");
    expect(second?.headers?.["Content-Type"]).toBe("application/json");
    expect(first?.headers?.Authorization).toBe("Bearer tok");
    expect(onSuccess).toHaveBeenCalledWith({ ok: 1 }, { a: 1 });
  });

  it.each([
    ["offline", () => onlineManager.setOnline(false), "No internet connection.", "You are offline: nothing was sent"],
    ["with the session ended", () => setStorage("accessTokenExpiry", "2000-01-01"), "Access token check failed.", "Your session has ended: nothing was sent"],
  ])("fails at once %s and sends nothing", async (_name, arrange, logged, message) => {
    stubPageNavigator("/desktop-entry");
    arrange();
    const onError = vi.fn();
    const onSuccess = vi.fn();
    const write = sendPackageWrite({ url: "/avatar", method: "POST", onError, onSuccess }, {}, queryClient);
    await expect(write).rejects.toBeInstanceOf(AppError);
    await expect(write).rejects.toMatchObject({ message });
    expect(mock.history.post).toEqual([]);
    expect(logs).toContain(logged);
    expect(onError).toHaveBeenCalledOnce();
    expect(onSuccess).not.toHaveBeenCalled();
  });
});
