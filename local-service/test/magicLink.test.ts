import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { mkdtempSync, readdirSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { folderOutbox } from "../src/accounts/outbox.js";
import { call, signUp, startTestService, type TestService } from "./serve.js";

const outboxDir = mkdtempSync(join(tmpdir(), "tessil-outbox-"));
let service: TestService;

beforeAll(async () => {
  service = await startTestService({ outbox: folderOutbox(outboxDir) });
});
afterAll(async () => {
  await service.close();
  rmSync(outboxDir, { recursive: true, force: true });
});

const magicLink = (body: unknown) => call(service, "POST", "/api/magiclink", { body });

/** Row counts of every table: the route must leave them all as they were. */
function tableCounts(): Record<string, number> {
  const tables = service.db.prepare("SELECT name FROM sqlite_master WHERE type = 'table'").all() as { name: string }[];
  return Object.fromEntries(tables.map(({ name }) => [name, (service.db.prepare(`SELECT COUNT(*) AS n FROM "${name}"`).get() as { n: number }).n]));
}

describe("POST /api/magiclink", () => {
  it("answers a known and an unknown address alike, without a token, and sends and stores nothing", async () => {
    const known = await signUp(service);
    const before = tableCounts();

    const forKnown = await magicLink({ email: known.email });
    const forUnknown = await magicLink({ email: "nobody@example.test" });

    expect(forKnown).toMatchObject({ status: 200, body: { message: expect.any(String) } });
    expect(forUnknown.status).toBe(200);
    expect(forUnknown.body).toEqual(forKnown.body);
    expect(readdirSync(outboxDir)).toEqual([]);
    expect(tableCounts()).toEqual(before);
  });

  it.each([
    ["no body", undefined],
    ["no email", {}],
    ["an empty email", { email: "" }],
    ["an email without @", { email: "ada.example.test" }],
    ["an email with a blank", { email: "ada lovelace@example.test" }],
    ["an email with a line break", { email: "ada@example.test\r\nBcc: eve@example.test" }],
    ["an email of 255 characters", { email: `${"a".repeat(242)}@example.test` }],
    ["a number", { email: 42 }],
    ["an array body", [{ email: "ada@example.test" }]],
  ])("refuses %s with 400 {message}", async (_case, body) => {
    const answer = await magicLink(body);
    expect(answer.status).toBe(400);
    expect(answer.body).toEqual({ message: expect.any(String) });
  });

  it("accepts an address of 254 characters and refuses bodies over 16 KiB with 413", async () => {
    expect((await magicLink({ email: `${"a".repeat(241)}@example.test` })).status).toBe(200);
    const padded = { email: "ada@example.test", padding: "x".repeat(16 * 1024) };
    expect(await magicLink(padded)).toMatchObject({ status: 413, body: { message: expect.any(String) } });
  });
});
