import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import Database from "better-sqlite3";
import { migrate, openDatabase, SCHEMA_VERSION } from "../src/db.js";
import { parseOptions } from "../src/options.js";
import { startTestService, type TestService } from "./serve.js";

describe("local service", () => {
  let service: TestService;
  beforeAll(async () => {
    service = await startTestService({ allowOrigins: ["http://127.0.0.1:5173"] });
  });
  afterAll(async () => service.close());

  it("answers its health route over HTTP", async () => {
    const answer = await fetch(`${service.baseUrl}/health`);
    expect(answer.status).toBe(200);
    expect(await answer.json()).toEqual({ status: "ok", schema: SCHEMA_VERSION });
  });

  it.each([
    ["tessil://localhost", "tessil://localhost"],
    ["http://127.0.0.1:5173", "http://127.0.0.1:5173"],
    ["http://evil.example", null],
  ])("answers CORS for origin %s with %s", async (origin, allowed) => {
    const answer = await fetch(`${service.baseUrl}/api/refreshToken`, {
      method: "OPTIONS",
      headers: { Origin: origin, "Access-Control-Request-Method": "POST", "Access-Control-Request-Headers": "x-refresh-token,content-type" },
    });
    expect(answer.headers.get("access-control-allow-origin")).toBe(allowed);
    expect(answer.headers.get("access-control-allow-credentials")).toBe(allowed ? "true" : null);
    if (allowed) {
      expect(answer.headers.get("vary")).toMatch(/Origin/);
      expect(answer.headers.get("access-control-allow-methods")).toBe("GET, POST, PUT, PATCH, DELETE");
      expect(answer.headers.get("access-control-allow-headers")).toBe("Authorization, Content-Type, x-refresh-token, If-None-Match, unleash-appname, unleash-connection-id, unleash-sdk");
    } else {
      expect(answer.headers.get("access-control-allow-methods")).toBeNull();
    }
  });
});

describe("schema migration", () => {
  it("applies every step once and keeps data across reopening", () => {
    const dir = mkdtempSync(join(tmpdir(), "tessil-ls-"));
    try {
      const file = join(dir, "service.db");
      const db = openDatabase(file);
      db.prepare("INSERT INTO meta (key, value) VALUES (?, ?)").run("k", "v");
      db.close();
      const again = openDatabase(file);
      expect(again.pragma("user_version", { simple: true })).toBe(SCHEMA_VERSION);
      expect(again.prepare("SELECT value FROM meta WHERE key = ?").get("k")).toEqual({ value: "v" });
      again.close();
    } finally {
      rmSync(dir, { recursive: true, force: true });
    }
  });

  it("refuses a database written by a newer service", () => {
    const db = new Database(":memory:");
    db.pragma(`user_version = ${SCHEMA_VERSION + 1}`);
    expect(() => migrate(db)).toThrow(/newer than this service/);
  });
});

describe("command line", () => {
  const DEFAULTS = {
    port: 8787,
    db: ":memory:",
    allowOrigins: [],
    accessTtlSeconds: 900,
    refreshTtlSeconds: 30 * 24 * 3600,
    demoAccount: false,
    resetDemoPassword: false,
  };

  it.each([
    [["--port", "0", "--db", "x.db"], { ...DEFAULTS, port: 0, db: "x.db" }],
    [[], DEFAULTS],
    [["--allow-origin", "http://127.0.0.1:1", "--allow-origin", "http://localhost:2"], { ...DEFAULTS, allowOrigins: ["http://127.0.0.1:1", "http://localhost:2"] }],
    [
      ["--access-ttl", "5", "--refresh-ttl", "60", "--outbox", "/tmp/o", "--demo-account", "--reset-demo-password"],
      { ...DEFAULTS, accessTtlSeconds: 5, refreshTtlSeconds: 60, outbox: "/tmp/o", demoAccount: true, resetDemoPassword: true },
    ],
  ])("reads %j", (argv, expected) => {
    expect(parseOptions(argv)).toEqual(expected);
  });

  it.each([
    [["--port", "http"], /--port needs a port number/],
    [["--port", "70000"], /--port needs a port number/],
    [["--db"], /--db needs/],
    [["--verbose"], /unknown option --verbose/],
    [["--allow-origin", "*"], /--allow-origin needs an origin/],
    [["--access-ttl", "0"], /--access-ttl needs a whole number of seconds/],
    [["--outbox"], /--outbox needs a folder/],
  ])("refuses %j", (argv, message) => {
    expect(() => parseOptions(argv)).toThrow(message);
  });
});
