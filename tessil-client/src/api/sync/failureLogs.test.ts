import axios from "axios";
import { AppError, getStorage, storeSession } from "quillo-common-components";
import { inspect } from "node:util";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { mapStoresReady, syncNewMaps, updateCmcsAndCmssWithLoadedMapData } from "../../stores/mapStore";
import { installMemoryLocalStorage, registerAccount, stubPageNavigator, useLocalService } from "../../test/session";
import { postToService } from "./postToService";

/** Everything written to the console, as a console would print it (hidden fields too). */
function captureConsole() {
  const lines: unknown[][] = [];
  for (const method of ["log", "info", "warn", "error", "debug"] as const) {
    vi.spyOn(console, method).mockImplementation((...args) => void lines.push(args));
  }
  return { lines, printed: () => lines.map((args) => inspect(args, { depth: Infinity, showHidden: true })).join("\n") };
}

describe("failed service requests in the console", () => {
  const service = useLocalService();
  let secrets: string[];

  beforeEach(async () => {
    installMemoryLocalStorage();
    stubPageNavigator("/map/n");
    const session = await registerAccount(service.url());
    storeSession(session);
    secrets = [session.tokens.access.token, session.tokens.refresh.token, session.password];
    await mapStoresReady;
    updateCmcsAndCmssWithLoadedMapData("n", { mapId: "n", name: "New", isNew: true });
  });
  afterEach(() => vi.restoreAllMocks());

  const endSessionOnService = () =>
    axios.post(`${service.url()}/api/logout`, undefined, { headers: { "Content-Type": "application/json", "x-refresh-token": getStorage<string>("refreshToken")! }, adapter: "http" });

  it.each([
    ["401", endSessionOnService, "/api/map", "AxiosError"],
    ["404", async () => {}, "/api/no-such-route", "AppError"],
  ])("a %s logged where it is caught holds no token", async (_status, arrange, path, failureName) => {
    await arrange();
    const console = captureConsole();
    await syncNewMaps((_path, body) => postToService(path, body));

    const [, failure] = console.lines.find(([text]) => text === "Failed to sync new map:")!;
    expect((failure as Error).name).toBe(failureName);
    expect(console.lines.length).toBeGreaterThan(0);
    const printed = console.printed();
    for (const secret of secrets) expect(printed).not.toContain(secret);
  });

  it("rejects with failures that hold neither the request nor its headers", async () => {
    const token = getStorage<string>("accessToken")!;
    captureConsole();
    const notFound = await postToService("/api/no-such-route", {}).catch((error: unknown) => error);
    await endSessionOnService();
    const refused = await postToService("/api/map", {}).catch((error: unknown) => error);

    expect(notFound).toBeInstanceOf(AppError);
    expect(Object.keys(notFound as AppError)).not.toContain("originalError");
    expect(refused).toMatchObject({ isAxiosError: true, response: { status: 401 } });
    for (const failure of [notFound, (notFound as AppError).originalError, refused]) {
      expect(inspect(failure, { depth: Infinity, showHidden: true })).not.toContain(token);
      expect(failure).not.toHaveProperty("config");
      expect(failure).not.toHaveProperty("request");
    }
  });
});
