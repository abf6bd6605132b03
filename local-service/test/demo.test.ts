import { afterEach, describe, expect, it } from "vitest";
import { spawn } from "node:child_process";
import { mkdtempSync, rmSync, statSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { createInterface } from "node:readline";
import { DEMO_EMAIL, ensureDemoAccount } from "../src/accounts/demo.js";
import { droppingOutbox } from "../src/accounts/outbox.js";
import { systemClock } from "../src/context.js";
import { openDatabase } from "../src/db.js";
import { call, startTestService, type TestService } from "./serve.js";

describe("demo account", () => {
  let service: TestService | undefined;
  afterEach(async () => service?.close());

  it("is made once with a random password, which only a reset replaces", async () => {
    service = await startTestService();
    const ctx = { db: service.db, clock: systemClock, accessTtlSeconds: 60, refreshTtlSeconds: 60, outbox: droppingOutbox };
    const login = (password: string) => call(service!, "POST", "/api/login?returnTokens=true", { body: { email: DEMO_EMAIL, password } });

    const first = await ensureDemoAccount(ctx, false);
    expect(first).toMatch(/^[A-Za-z0-9_-]{16,}$/);
    expect((await login(first!)).status).toBe(200);
    expect(await ensureDemoAccount(ctx, false)).toBeUndefined();

    const reset = await ensureDemoAccount(ctx, true);
    expect(reset).not.toBe(first);
    expect((await login(first!)).status).toBe(400);
    expect((await login(reset!)).status).toBe(200);
  });

  it("prints the listening line first and the new password once, in a private database file", async () => {
    const dir = mkdtempSync(join(tmpdir(), "tessil-demo-"));
    const db = join(dir, "service.db");
    const start = async (): Promise<string[]> => {
      const child = spawn(join(process.cwd(), "node_modules/.bin/tsx"), ["src/main.ts", "--port", "0", "--db", db, "--demo-account"], {
        stdio: ["ignore", "pipe", "inherit"],
      });
      const lines: string[] = [];
      const reader = createInterface({ input: child.stdout! });
      reader.on("line", (line) => lines.push(line));
      const closed = new Promise((resolve) => reader.once("close", resolve));
      // A stop finishes start-up first; all of its output is read when the output closes.
      await new Promise<void>((resolve) => reader.once("line", () => resolve()));
      child.kill("SIGTERM");
      await closed;
      return lines;
    };
    try {
      const first = await start();
      expect(first[0]).toMatch(/^listening on http:\/\/127\.0\.0\.1:\d+$/);
      expect(first[1]).toMatch(new RegExp(`^demo account: ${DEMO_EMAIL} password: \\S{16,} `));
      expect(statSync(db).mode & 0o777).toBe(0o600);
      const second = await start();
      expect(second.join("\n")).not.toMatch(/password/);
      const reopened = openDatabase(db);
      expect(reopened.prepare("SELECT count(*) AS n FROM users").get()).toEqual({ n: 1 });
      reopened.close();
    } finally {
      rmSync(dir, { recursive: true, force: true });
    }
  }, 30_000);
});
