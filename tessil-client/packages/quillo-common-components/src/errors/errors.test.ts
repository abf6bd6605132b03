import { AxiosError } from "axios";
import MockAdapter from "axios-mock-adapter";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { installMemoryLocalStorage, registerAccount, stubPageNavigator, useLocalService } from "../../../../src/test/session";
import { apiClient } from "../http/clients";
import "../http/interceptors";
import { storeSession } from "../session/tokens";
import { AppError } from "./AppError";
import { handleError } from "./handleError";

let errors: unknown[][];
beforeEach(() => {
  installMemoryLocalStorage();
  errors = [];
  vi.spyOn(console, "error").mockImplementation((...args) => void errors.push(args));
});
afterEach(() => vi.restoreAllMocks());

describe("handleError", () => {
  it("passes an AppError unchanged", () => {
    const error = new AppError("kept", { context: "x", errorType: "API_ERROR", statusCode: 500 });
    expect(handleError(error, "Somewhere")).toBe(error);
    expect(errors.map((args) => args[0])).toEqual(["Error in Somewhere:"]);
  });

  it.each([
    ["a TimeoutError", Object.assign(new Error("took too long"), { name: "TimeoutError" }), "took too long", "TIMEOUT_ERROR"],
    ["another error", new TypeError("broken"), "broken", "UNEXPECTED_ERROR"],
    ["a thrown string", "boom", "An unexpected error occurred", "UNEXPECTED_ERROR"],
    ["null", null, "An unexpected error occurred", "UNEXPECTED_ERROR"],
    ["undefined", undefined, "An unexpected error occurred", "UNEXPECTED_ERROR"],
  ])("converts %s", (_name, failure, message, errorType) => {
    const error = handleError(failure, "Ctx", { url: "/u" });
    expect([error.message, error.errorType, error.statusCode, error.metadata]).toEqual([message, errorType, null, { url: "/u" }]);
    expect(String(error)).toBe(`AppError: ${message}`);
  });

  it("logs the converted error with its original", () => {
    const original = new Error("cause");
    handleError(original, "Ctx");
    expect(errors.map((args) => args[0])).toEqual(["Error in Ctx:", "[Ctx] AppError: cause", "Original error:"]);
  });

  it("gives its JSON keys in a fixed order", () => {
    const error = new AppError("m", { context: "c", errorType: "API_ERROR", statusCode: 500, metadata: { a: 1 } });
    expect(Object.keys(JSON.parse(JSON.stringify(error)))).toEqual([
      "name",
      "message",
      "context",
      "errorType",
      "statusCode",
      "timestamp",
      "metadata",
      "stack",
    ]);
  });
});

describe("apiClient answers", () => {
  const service = useLocalService();

  it("turns a service refusal with a message into that message, whatever the status", async () => {
    stubPageNavigator();
    storeSession(await registerAccount(service.url()));
    const failure = await apiClient.get("/api/map/no-such-map").catch((error: unknown) => error);
    expect(failure).toBeInstanceOf(AppError);
    expect(failure).toMatchObject({ errorType: "UNEXPECTED_ERROR", statusCode: 404, context: "Response Interceptor" });
    expect((failure as AppError).metadata).toEqual({ url: "/api/map/no-such-map", method: "get" });
  });

  it("lets a 401 through unconverted and sends the window to sign in", async () => {
    const nav = stubPageNavigator();
    const failure = await apiClient.get("/api/user", { headers: { Authorization: "Bearer wrong" } }).catch((error: unknown) => error);
    expect(failure).toBeInstanceOf(AxiosError);
    expect((failure as AxiosError).response?.status).toBe(401);
    expect(nav.loads).toEqual(["/desktop-entry"]);
  });

  it("changes no page on a 401 while at the desktop entry page", async () => {
    const nav = stubPageNavigator("/desktop-entry/reset-password");
    await apiClient.get("/api/user", { headers: { Authorization: "Bearer wrong" } }).catch(() => {});
    expect(nav.loads).toEqual([]);
  });

  describe("answers the service does not give", () => {
    let mock: MockAdapter;
    beforeEach(() => {
      mock = new MockAdapter(apiClient);
    });
    afterEach(() => mock.restore());

    it.each([
      [400, "Invalid request", "VALIDATION_ERROR"],
      [403, "You do not have permission to perform this action", "AUTHORIZATION_ERROR"],
      [404, "Requested resource not found", "NOT_FOUND_ERROR"],
      [422, "Validation failed", "VALIDATION_ERROR"],
      [429, "Too many requests", "RATE_LIMIT_ERROR"],
      [500, "Internal server error", "API_ERROR"],
      [418, "An unexpected error occurred", "UNEXPECTED_ERROR"],
    ])("status %i without a message gives %j", async (status, message, errorType) => {
      mock.onGet("/x").reply(status, "<html><body>error page</body></html>");
      await expect(apiClient.get("/x")).rejects.toMatchObject({ message, errorType, statusCode: status });
    });

    it.each([
      ["no answer", (m: MockAdapter) => m.onGet("/x").networkError()],
      ["a time-out", (m: MockAdapter) => m.onGet("/x").timeout()],
    ])("%s gives an unexpected error without a status", async (_name, arrange) => {
      arrange(mock);
      await expect(apiClient.get("/x")).rejects.toMatchObject({ message: "An unexpected error occurred", statusCode: null });
    });

    it("hands a 302 with an address back as success", async () => {
      mock.onGet("/x").reply(302, { url: "https://example.test/next" });
      await expect(apiClient.get("/x")).resolves.toMatchObject({ status: 302, data: { url: "https://example.test/next" } });
    });

    it("refuses an answer nested deeper than 128 levels", async () => {
      mock.onGet("/x").reply(200, `${"[".repeat(129)}${"]".repeat(129)}`);
      await expect(apiClient.get("/x")).rejects.toMatchObject({ errorType: "UNEXPECTED_ERROR" });
      mock.onGet("/y").reply(200, `{"data":${"[".repeat(120)}${"]".repeat(120)}}`);
      await expect(apiClient.get("/y")).resolves.toMatchObject({ status: 200 });
    });
  });

  it("gives the stored bearer token only to the service's own addresses", async () => {
    storeSession(await registerAccount(service.url()));
    const mock = new MockAdapter(apiClient);
    mock.onAny().reply(200, {});
    const elsewhere = await apiClient.get("http://127.0.0.2:9/elsewhere");
    const own = await apiClient.get("/api/user");
    mock.restore();
    expect(elsewhere.config.headers.Authorization).toBeUndefined();
    expect(own.config.headers.Authorization).toMatch(/^Bearer \S+$/);
  });
});
