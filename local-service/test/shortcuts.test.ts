import { describe, expect, it } from "vitest";
import { call, signUp, type Session } from "./serve.js";
import { useSignedInService } from "./signedIn.js";

const local = useSignedInService();

const as = (session: Session) => (method: string, path: string, body?: unknown) => call(local.service, method, path, { token: session.token, body });

const entry = (shortcut: string, category: string) => ({ shortcut, alternativeShortcut: null, category });
const configuration = () => ({
  global: { "Focus Last Map": entry("mod+alt+shift+KeyL", "global") },
  general: { "Show Map Folder Search": entry("mod+KeyO", "general") },
  map: { Cut: entry("mod+KeyX", "map") },
  style: { Task: entry("mod+alt+KeyA", "style") },
});

describe("shortcut configuration copy", () => {
  it("answers no copy, keeps a written one, and resets one category or all", async () => {
    const api = as(await signUp(local.service));
    expect(await api("GET", "/api/shortcuts/config")).toMatchObject({ status: 200, body: { data: null } });

    const written = configuration();
    expect(await api("PUT", "/api/shortcuts/config", { configuration: written })).toMatchObject({ status: 200, body: { data: written } });
    expect((await api("GET", "/api/shortcuts/config")).body).toEqual({ data: written });

    const afterMapReset = (await api("POST", "/api/shortcuts/config/reset", { category: "map" })).body.data;
    expect(Object.keys(afterMapReset)).toEqual(["global", "general", "style"]);
    expect((await api("GET", "/api/shortcuts/config")).body.data).toEqual(afterMapReset);

    expect((await api("POST", "/api/shortcuts/config/reset", {})).body).toEqual({ data: null });
    expect((await api("GET", "/api/shortcuts/config")).body).toEqual({ data: null });
  });

  it("never serves or resets another user's copy", async () => {
    const owner = as(await signUp(local.service));
    const other = as(await signUp(local.service));
    await owner("PUT", "/api/shortcuts/config", { configuration: configuration() });
    expect((await other("GET", "/api/shortcuts/config")).body).toEqual({ data: null });
    await other("POST", "/api/shortcuts/config/reset", {});
    expect((await owner("GET", "/api/shortcuts/config")).body.data).toEqual(configuration());
  });

  it.each([
    ["GET", "/api/shortcuts/config"],
    ["PUT", "/api/shortcuts/config"],
    ["POST", "/api/shortcuts/config/reset"],
  ])("refuses %s %s without a token", async (method, path) => {
    const answer = await call(local.service, method, path, { body: method === "GET" ? undefined : {} });
    expect(answer.status).toBe(401);
    expect(answer.body).toEqual({ message: expect.any(String) });
  });

  it.each([
    ["no configuration", {}],
    ["a configuration that is a list", { configuration: [] }],
    ["a missing category", { configuration: { ...configuration(), style: undefined } }],
    ["a category that is text", { configuration: { ...configuration(), map: "mod+KeyX" } }],
    ["an entry that is not an object", { configuration: { ...configuration(), map: { Cut: "mod+KeyX" } } }],
  ])("refuses a write with %s and keeps the copy", async (_case, body) => {
    const api = as(await signUp(local.service));
    await api("PUT", "/api/shortcuts/config", { configuration: configuration() });
    const answer = await api("PUT", "/api/shortcuts/config", body);
    expect(answer.status).toBe(400);
    expect(answer.body).toEqual({ message: expect.any(String) });
    expect((await api("GET", "/api/shortcuts/config")).body.data).toEqual(configuration());
  });

  it.each([
    ["a category outside the four", { category: "canvas" }],
    ["a category that is not text", { category: 3 }],
  ])("refuses a reset with %s", async (_case, body) => {
    const api = as(await signUp(local.service));
    await api("PUT", "/api/shortcuts/config", { configuration: configuration() });
    expect((await api("POST", "/api/shortcuts/config/reset", body)).status).toBe(400);
    expect((await api("GET", "/api/shortcuts/config")).body.data).toEqual(configuration());
  });

  it("refuses a body nested deeper than 128 levels", async () => {
    const api = as(await signUp(local.service));
    const deep = `{"configuration":{"global":{"a":${"[".repeat(130)}${"]".repeat(130)}}}}`;
    expect((await api("PUT", "/api/shortcuts/config", deep)).status).toBe(400);
    expect((await api("GET", "/api/shortcuts/config")).body).toEqual({ data: null });
  });
});
