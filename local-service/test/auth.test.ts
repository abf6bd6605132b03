import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { mkdtempSync, readdirSync, readFileSync, rmSync, statSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { folderOutbox } from "../src/accounts/outbox.js";
import { buildApp } from "../src/app.js";
import Database from "better-sqlite3";
import { migrate, MIGRATIONS, openDatabase } from "../src/db.js";
import { REFRESH_GRACE_MS, tokenHash } from "../src/accounts/tokens.js";
import { ACCOUNT_WRONG_TRIES, MAX_CODES_SENT, MAX_WRONG_TRIES, SENDING_WINDOW_MS, WRONG_TRIES_WINDOW_MS } from "../src/accounts/resetCodes.js";
import { call, signUp, startTestService, TestClock, type TestService } from "./serve.js";

const clock = new TestClock();
const outboxDir = mkdtempSync(join(tmpdir(), "tessil-outbox-"));
let service: TestService;

beforeAll(async () => {
  service = await startTestService({ clock, accessTtlSeconds: 60, refreshTtlSeconds: 3600, outbox: folderOutbox(outboxDir) });
});
afterAll(async () => {
  await service.close();
  rmSync(outboxDir, { recursive: true, force: true });
});

// As the desktop client sends it: a JSON content type, no body and no bearer token.
const refresh = (token?: string) =>
  call(service, "POST", "/api/refreshToken?returnTokens=true", {
    headers: { "content-type": "application/json", ...(token === undefined ? {} : { "x-refresh-token": token }) },
  });

describe("sign-up and sign-in", () => {
  it("answers a LoginResponse whose token opens protected routes, and signs in without regard to case", async () => {
    const registered = await call(service, "POST", "/api/register?returnTokens=true", {
      body: { name: "Ada", email: "Ada@Example.test", password: "a long password" },
    });
    expect(registered.status).toBe(200);
    expect(registered.body).toMatchObject({
      account: { name: "Ada", email: "Ada@Example.test", avatar: null },
      user: { name: "Ada", email: "Ada@Example.test", showEmptyMapOverlay: true },
      tokens: { access: { token: expect.any(String) }, refresh: { token: expect.any(String) } },
    });
    expect(registered.body.tokens.access.expires).toBe(new Date(clock.now().getTime() + 60_000).toISOString());
    expect(Buffer.from(registered.body.tokens.access.token, "base64url").length).toBeGreaterThanOrEqual(32);

    const signedIn = await call(service, "POST", "/api/login?returnTokens=true", { body: { email: "ada@example.TEST", password: "a long password" } });
    expect(signedIn.status).toBe(200);
    const user = await call(service, "GET", "/api/user", { token: signedIn.body.tokens.access.token });
    expect(user.body.data).toEqual(registered.body.user);
  });

  it.each([
    ["a taken e-mail in other case", { name: "B", email: "ADA@example.test", password: "long enough" }, 409],
    ["a password under 8 characters", { name: "B", email: "b@example.test", password: "short" }, 400],
    ["no name", { email: "c@example.test", password: "long enough" }, 400],
    ["a name that is not text", { name: 5, email: "c@example.test", password: "long enough" }, 400],
    ["an address without @", { name: "C", email: "nobody", password: "long enough" }, 400],
  ])("refuses registration with %s", async (_case, body, status) => {
    const answer = await call(service, "POST", "/api/register", { body });
    expect(answer.status).toBe(status);
    expect(answer.body.message).toEqual(expect.any(String));
  });

  it.each([
    ["a wrong password", "Ada@Example.test", "wrong password"],
    ["an unknown e-mail", "nobody@example.test", "a long password"],
  ])("answers 400 with the same message for %s", async (_case, email, password) => {
    const answer = await call(service, "POST", "/api/login", { body: { email, password } });
    expect(answer).toMatchObject({ status: 400, body: { message: "Invalid email or password" } });
  });
});

describe("token refresh", () => {
  it("rotates: the new pair works, the old refresh token works during the grace period only", async () => {
    const session = await signUp(service);
    const first = await refresh(session.refresh);
    expect(first.status).toBe(200);
    expect(first.body.account.email).toBe(session.email);
    expect(first.body.tokens.refresh.token).not.toBe(session.refresh);
    expect((await call(service, "GET", "/api/user", { token: first.body.tokens.access.token })).status).toBe(200);

    clock.advance(REFRESH_GRACE_MS - 1000);
    expect((await refresh(session.refresh)).status).toBe(200);
    expect((await refresh(first.body.tokens.refresh.token)).status).toBe(200);
  });

  it("ends the whole session when a refresh token comes back after its grace period, and no other", async () => {
    const owner = await signUp(service);
    const elsewhere = await call(service, "POST", "/api/login?returnTokens=true", { body: { email: owner.email, password: owner.password } });
    const stolen = owner.refresh;
    const ownerNow = (await refresh(owner.refresh)).body.tokens;
    clock.advance(REFRESH_GRACE_MS - 1000);
    // Within the grace period the thief's refresh is indistinguishable from a second window.
    const thief = (await refresh(stolen)).body.tokens;
    clock.advance(2000);

    expect((await refresh(stolen)).status).toBe(401);
    for (const tokens of [ownerNow, thief]) {
      expect((await refresh(tokens.refresh.token)).status).toBe(401);
      expect((await call(service, "GET", "/api/user", { token: tokens.access.token })).status).toBe(401);
    }
    expect((await call(service, "GET", "/api/user", { token: elsewhere.body.tokens.access.token })).status).toBe(200);
    expect((await refresh(elsewhere.body.tokens.refresh.token)).status).toBe(200);
  });

  it("refuses an expired, an unknown or a missing refresh token with 401", async () => {
    const session = await signUp(service);
    expect((await refresh("not-a-token")).status).toBe(401);
    expect((await refresh()).status).toBe(401);
    clock.advance(3600_000 + 1);
    expect(await refresh(session.refresh)).toMatchObject({ status: 401, body: { message: expect.any(String) } });
  });
});

describe("sign-out", () => {
  const logout = (headers: Record<string, string>) => call(service, "POST", "/api/logout", { headers });

  it.each([
    ["its refresh token", (s: { token: string; refresh: string }) => ({ "x-refresh-token": s.refresh })],
    ["its access token", (s: { token: string; refresh: string }) => ({ authorization: `Bearer ${s.token}` })],
  ])("ends the session of %s, both tokens of it, and no other session", async (_case, headers) => {
    const session = await signUp(service);
    const other = await call(service, "POST", "/api/login?returnTokens=true", { body: { email: session.email, password: session.password } });
    expect(await logout(headers(session))).toMatchObject({ status: 200, body: { redirectUrl: "/desktop-entry" } });

    expect((await refresh(session.refresh)).status).toBe(401);
    expect((await call(service, "GET", "/api/user", { token: session.token })).status).toBe(401);
    expect((await call(service, "GET", "/api/user", { token: other.body.tokens.access.token })).status).toBe(200);
    expect((await refresh(other.body.tokens.refresh.token)).status).toBe(200);
  });

  it("ends the refreshed tokens of the session too", async () => {
    const session = await signUp(service);
    const refreshed = (await refresh(session.refresh)).body.tokens;
    expect((await logout({ "x-refresh-token": refreshed.refresh.token })).status).toBe(200);
    // The token it replaced is still within its grace period, yet the session is over.
    expect((await refresh(session.refresh)).status).toBe(401);
    expect((await call(service, "GET", "/api/user", { token: refreshed.access.token })).status).toBe(401);
  });

  it("ends a session whose tokens were issued before sessions were kept together", async () => {
    const db = new Database(":memory:");
    const before = MIGRATIONS.findIndex((step) => step.includes("family"));
    for (const step of MIGRATIONS.slice(0, before)) db.exec(step);
    db.pragma(`user_version = ${before}`);
    const { lastInsertRowid: userId } = db
      .prepare("INSERT INTO users (public_id, name, email, email_key, password_hash, created_at) VALUES ('p', 'Old', 'old@example.test', 'old@example.test', 'x', 'now')")
      .run();
    const insert = db.prepare("INSERT INTO tokens (hash, user_id, kind, expires_at) VALUES (?, ?, ?, ?)");
    for (const [token, kind] of [["old-access", "access"], ["old-refresh", "refresh"], ["other-refresh", "refresh"]]) {
      insert.run(tokenHash(token!), userId, kind, clock.now().getTime() + 3600_000);
    }
    migrate(db);
    const app = buildApp({ db, clock });
    const old = { app, db, baseUrl: await app.listen({ host: "127.0.0.1", port: 0 }), close: async () => {} };
    try {
      const oldRefresh = () => call(old, "POST", "/api/refreshToken", { headers: { "x-refresh-token": "old-refresh" } });
      const rotated = await oldRefresh();
      expect(rotated.status).toBe(200);
      expect((await call(old, "POST", "/api/logout", { headers: { "x-refresh-token": rotated.body.tokens.refresh.token } })).status).toBe(200);
      expect((await oldRefresh()).status).toBe(401);
      expect((await call(old, "POST", "/api/refreshToken", { headers: { "x-refresh-token": "other-refresh" } })).status).toBe(200);
    } finally {
      await app.close();
      db.close();
    }
  });

  it("answers alike with an unknown token or none", async () => {
    for (const headers of [{}, { "x-refresh-token": "not-a-token" }, { authorization: "Bearer nope" }] as Record<string, string>[]) {
      expect(await logout(headers)).toMatchObject({ status: 200, body: { redirectUrl: "/desktop-entry" } });
    }
  });
});

describe("bearer tokens", () => {
  const PROTECTED: [string, string][] = [
    ["GET", "/api/user"],
    ["PUT", "/api/user"],
    ["PUT", "/api/user/"],
    ["GET", "/api/user/globalStyle"],
    ["GET", "/api/templateAndSnippet"],
    ["GET", "/api/folder/structure"],
    ["POST", "/api/folder"],
    ["POST", "/api/folder/x/subfolder"],
    ["PUT", "/api/folder/x"],
    ["POST", "/api/folder/root/move"],
    ["DELETE", "/api/folder/deleteMapsAndFolders"],
    ["PUT", "/api/folder/syncFoldersAndMaps"],
    ["POST", "/api/folder/x/map"],
    ["POST", "/api/map"],
    ["GET", "/api/map/x?fields=full"],
    ["GET", "/api/map/x/lastSyncAndLastInteraction"],
    ["POST", "/api/uploadBlobs"],
  ];
  const cases = PROTECTED.flatMap(([method, path]) => (["none", "bad", "expired"] as const).map((token) => [method, path, token] as const));

  let expiredToken: string;
  beforeAll(async () => {
    expiredToken = (await signUp(service)).token;
    clock.advance(61_000);
  });

  it.each(cases)("%s %s with %s token answers 401", async (method, path, token) => {
    const answer = await call(service, method, path, {
      token: token === "none" ? undefined : token === "bad" ? "bogus" : expiredToken,
      body: method === "GET" ? undefined : {},
    });
    expect(answer.status).toBe(401);
    expect(answer.body).toEqual({ message: expect.any(String) });
  });
});

describe("password reset", () => {
  const latestCode = (): string => {
    const mails = readdirSync(outboxDir).sort();
    const file = join(outboxDir, mails[mails.length - 1]!);
    expect(statSync(file).mode & 0o777).toBe(0o600);
    return /\b(\d{6})\b/.exec(readFileSync(file, "utf8"))![1]!;
  };
  // Mails are named by the clock's time: a step between requests keeps the newest last.
  const forgot = (email: string) => {
    clock.advance(1);
    return call(service, "POST", "/api/forgot-password", { body: { email } });
  };
  const verify = (email: string, resetCode: string) => call(service, "POST", "/api/verify-reset-code", { body: { email, resetCode } });
  const WRONG = "The code is wrong or has expired";
  const reset = (email: string, resetCode: string, newPassword: string) =>
    call(service, "POST", "/api/reset-password", { body: { email, resetCode, newPassword } });

  it("sends a code to the outbox that verifies, resets the password once, and then is spent", async () => {
    const session = await signUp(service);
    const before = readdirSync(outboxDir).length;
    expect((await forgot(session.email)).status).toBe(200);
    expect(readdirSync(outboxDir).length).toBe(before + 1);
    const code = latestCode();

    expect(await verify(session.email, code)).toMatchObject({ status: 200, body: { message: expect.any(String) } });
    expect((await reset(session.email, code, "short")).status).toBe(400);
    expect((await reset(session.email, code, "a brand new one")).status).toBe(200);
    expect((await reset(session.email, code, "yet another one")).status).toBe(400);
    expect((await call(service, "POST", "/api/login", { body: { email: session.email, password: "a brand new one" } })).status).toBe(200);
    expect((await call(service, "POST", "/api/login", { body: { email: session.email, password: session.password } })).status).toBe(400);
  });

  it("ends every session of the account with the reset", async () => {
    const session = await signUp(service);
    const refreshed = (await refresh(session.refresh)).body.tokens;
    await forgot(session.email);
    expect((await reset(session.email, latestCode(), "a brand new one")).status).toBe(200);

    for (const token of [session.refresh, refreshed.refresh.token]) expect((await refresh(token)).status).toBe(401);
    for (const token of [session.token, refreshed.access.token]) expect((await call(service, "GET", "/api/user", { token })).status).toBe(401);
    const signedIn = await call(service, "POST", "/api/login?returnTokens=true", { body: { email: session.email, password: "a brand new one" } });
    expect((await call(service, "GET", "/api/user", { token: signedIn.body.tokens.access.token })).status).toBe(200);
  });

  it("counts wrong codes per account across new codes, then checks none until the window ends", async () => {
    const [victim, bystander] = [await signUp(service), await signUp(service)];
    const wrongFor = (code: string) => (code === "000000" ? "000001" : "000000");
    await forgot(bystander.email);
    const bystanderCode = latestCode();
    // Two codes, five wrong tries each: each code dies after its fifth, the account after ten.
    for (let round = 0; round < ACCOUNT_WRONG_TRIES / MAX_WRONG_TRIES; round++) {
      await forgot(victim.email);
      const code = latestCode();
      for (let i = 0; i < MAX_WRONG_TRIES; i++) expect(await verify(victim.email, wrongFor(code))).toMatchObject({ status: 400, body: { message: WRONG } });
    }
    await forgot(victim.email);
    const right = latestCode();
    expect(await verify(victim.email, right)).toMatchObject({ status: 400, body: { message: WRONG } });
    expect(await reset(victim.email, right, "taken over")).toMatchObject({ status: 400, body: { message: WRONG } });
    expect((await verify(bystander.email, bystanderCode)).status).toBe(200);

    clock.advance(WRONG_TRIES_WINDOW_MS);
    await forgot(victim.email);
    const later = latestCode();
    expect((await verify(victim.email, wrongFor(later))).status).toBe(400);
    expect((await reset(victim.email, later, "a brand new one")).status).toBe(200);
  });

  it("mails a few codes per account per quarter hour and answers further requests alike", async () => {
    const session = await signUp(service);
    const mails = () => readdirSync(outboxDir).length;
    const before = mails();
    const answers = [];
    for (let i = 0; i < MAX_CODES_SENT + 2; i++) answers.push(await forgot(session.email));
    expect(mails()).toBe(before + MAX_CODES_SENT);
    expect(new Set(answers.map((a) => JSON.stringify([a.status, a.body]))).size).toBe(1);
    // The last code mailed is still the live one: requests past the limit replaced nothing.
    const live = latestCode();
    expect((await verify(session.email, live)).status).toBe(200);

    clock.advance(SENDING_WINDOW_MS);
    await forgot(session.email);
    expect(mails()).toBe(before + MAX_CODES_SENT + 1);
    expect((await verify(session.email, live)).status).toBe(400);
    expect((await verify(session.email, latestCode())).status).toBe(200);
  });

  it("answers an unknown e-mail exactly as a known one and mails nothing", async () => {
    const session = await signUp(service);
    const known = await forgot(session.email);
    const before = readdirSync(outboxDir).length;
    const unknown = await forgot("nobody@example.test");
    expect(unknown).toMatchObject({ status: known.status, body: known.body });
    expect(readdirSync(outboxDir).length).toBe(before);
  });

  it("kills a code after five wrong tries and refuses it after 15 minutes", async () => {
    const session = await signUp(service);
    await forgot(session.email);
    const code = latestCode();
    const wrong = code === "000000" ? "000001" : "000000";
    for (let i = 0; i < 5; i++) expect((await verify(session.email, wrong)).status).toBe(400);
    expect((await verify(session.email, code)).status).toBe(400);

    await forgot(session.email);
    const fresh = latestCode();
    clock.advance(15 * 60_000 + 1);
    expect((await reset(session.email, fresh, "a brand new one")).status).toBe(400);
  });
});

describe("secrets at rest", () => {
  it("keeps neither the password nor any token in clear in the database file", async () => {
    const dir = mkdtempSync(join(tmpdir(), "tessil-scan-"));
    const db = openDatabase(join(dir, "service.db"));
    const app = buildApp({ db });
    const baseUrl = await app.listen({ host: "127.0.0.1", port: 0 });
    try {
      const fileService = { app, db, baseUrl, close: async () => {} };
      const session = await signUp(fileService, "scan@example.test", "plain-text-password-42");
      const again = await call(fileService, "POST", "/api/refreshToken", { headers: { "x-refresh-token": session.refresh } });
      db.pragma("wal_checkpoint(TRUNCATE)");
      const bytes = readdirSync(dir)
        .map((name) => readFileSync(join(dir, name)).toString("latin1"))
        .join("");
      for (const secret of [session.password, session.token, session.refresh, again.body.tokens.access.token, again.body.tokens.refresh.token]) {
        expect(bytes.includes(secret)).toBe(false);
      }
      expect(bytes.includes("scan@example.test")).toBe(true);
    } finally {
      await app.close();
      db.close();
      rmSync(dir, { recursive: true, force: true });
    }
  });
});
