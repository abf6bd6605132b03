import { afterAll, beforeAll, describe, expect, it, vi } from "vitest";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { parseOptions } from "../src/options.js";
import { startTestService, type TestService } from "./serve.js";

const KEY = "test-flag-key-123";
const toggle = (name: string) => ({ name, enabled: true, variant: { name: "disabled", enabled: false }, impressionData: false });

describe("feature-flag front-end interface", () => {
  let service: TestService;
  let folder: string;
  let flagsFile: string;
  const read = (init: RequestInit = {}, path = "/api/frontend") =>
    fetch(`${service.baseUrl}${path}`, { ...init, headers: { Authorization: KEY, ...(init.headers as Record<string, string>) } });

  beforeAll(async () => {
    folder = mkdtempSync(join(tmpdir(), "tessil-flags-"));
    flagsFile = join(folder, "flags.json");
    service = await startTestService({ flagClientKey: KEY, flagsFile, allowOrigins: ["http://127.0.0.1:5173"] });
  });
  afterAll(async () => {
    await service.close();
    rmSync(folder, { recursive: true, force: true });
  });

  it("answers the flags that are on, re-reading the file on every request, by GET and POST", async () => {
    writeFileSync(flagsFile, JSON.stringify({ layoutToggleButton: true, UISettings: false, CommandInput: true }));
    expect(await (await read()).json()).toEqual({ toggles: [toggle("layoutToggleButton"), toggle("CommandInput")] });
    writeFileSync(flagsFile, JSON.stringify({ UISettings: true }));
    const posted = await read({ method: "POST", headers: { "Content-Type": "application/json" }, body: JSON.stringify({ context: {} }) });
    expect(await posted.json()).toEqual({ toggles: [toggle("UISettings")] });
  });

  it.each([
    ["no key", {}],
    ["a wrong key", { Authorization: "other" }],
    ["a bearer token", { Authorization: `Bearer ${KEY}` }],
  ])("refuses %s with 401 and a message", async (_what, headers) => {
    const answer = await fetch(`${service.baseUrl}/api/frontend`, { headers });
    expect(answer.status).toBe(401);
    expect((await answer.json()).message).toBeTruthy();
  });

  it.each([
    ["not JSON", "{nope"],
    ["an array", "[true]"],
    ["an object with a non-boolean", JSON.stringify({ socialAuth: "yes", UISettings: true })],
  ])("turns every flag off when the file is %s, and says so once", async (_what, text) => {
    const complain = vi.spyOn(console, "error").mockImplementation(() => {});
    writeFileSync(flagsFile, text);
    expect(await (await read()).json()).toEqual({ toggles: [] });
    expect(await (await read()).json()).toEqual({ toggles: [] });
    expect(complain.mock.calls.length).toBeLessThanOrEqual(1);
    complain.mockRestore();
  });

  it("accepts metrics and registration reports with 202 and refuses bodies over 64 KiB", async () => {
    const post = (path: string, size: number) =>
      read({ method: "POST", headers: { "Content-Type": "application/json" }, body: JSON.stringify({ pad: "x".repeat(size) }) }, path);
    expect((await post("/api/frontend/client/metrics", 100)).status).toBe(202);
    expect((await post("/api/frontend/client/register", 100)).status).toBe(202);
    expect((await post("/api/frontend/client/metrics", 70 * 1024)).status).toBe(413);
  });

  it("lets the client's identification headers through the CORS preflight", async () => {
    const answer = await fetch(`${service.baseUrl}/api/frontend`, {
      method: "OPTIONS",
      headers: {
        Origin: "http://127.0.0.1:5173",
        "Access-Control-Request-Method": "GET",
        "Access-Control-Request-Headers": "authorization,if-none-match,unleash-appname,unleash-connection-id,unleash-sdk",
      },
    });
    const allowed = (answer.headers.get("access-control-allow-headers") ?? "").toLowerCase();
    for (const header of ["authorization", "if-none-match", "unleash-appname", "unleash-connection-id", "unleash-sdk"]) expect(allowed).toContain(header);
  });
});

describe("feature-flag interface without a key or flags file", () => {
  it("refuses every client when no key is configured, and answers no flags without a file", async () => {
    const keyless = await startTestService();
    expect((await fetch(`${keyless.baseUrl}/api/frontend`, { headers: { Authorization: "" } })).status).toBe(401);
    await keyless.close();
    const fileless = await startTestService({ flagClientKey: KEY });
    expect(await (await fetch(`${fileless.baseUrl}/api/frontend`, { headers: { Authorization: KEY } })).json()).toEqual({ toggles: [] });
    await fileless.close();
  });

  it("reads --flag-client-key and --flags", () => {
    expect(parseOptions(["--flag-client-key", "k", "--flags", "/tmp/f.json"])).toMatchObject({ flagClientKey: "k", flagsFile: "/tmp/f.json" });
    expect(() => parseOptions(["--flag-client-key"])).toThrow("--flag-client-key needs a key");
  });
});
