import { describe, expect, it } from "vitest";
import { call, signUp, type Session } from "./serve.js";
import { useSignedInService } from "./signedIn.js";

const local = useSignedInService();

const PNG = Buffer.from("89504e470d0a1a0a0000000d4948445200000001000000010806000000", "hex");

/** Posts `bytes` as the multipart field `field`, as the browser's FormData does. */
function sendAvatar(bytes: Buffer, options: { field?: string; token?: string; type?: string; name?: string } = {}) {
  const form = new FormData();
  form.append(options.field ?? "file", new Blob([new Uint8Array(bytes)], { type: options.type ?? "image/png" }), options.name ?? "me.png");
  const headers: Record<string, string> = {};
  const token = options.token ?? local.session.token;
  if (token) headers.authorization = `Bearer ${token}`;
  return fetch(`${local.service.baseUrl}/api/profile/avatar`, { method: "POST", headers, body: form });
}

const signIn = (session: Pick<Session, "email" | "password">) =>
  call(local.service, "POST", "/api/login?returnTokens=true", { body: { email: session.email, password: session.password } });

describe("the profile picture", () => {
  it("stores an image, serves it with its own type, answers the account with its address and keeps it at sign-in and refresh", async () => {
    const session = await signUp(local.service);
    const answer = await sendAvatar(PNG, { token: session.token });
    expect(answer.status).toBe(200);
    const { account } = await answer.json();
    expect(account).toMatchObject({ email: session.email, avatar: expect.stringMatching(/\/blobs\/[0-9a-f]{32}\.png$/) });
    const served = await fetch(account.avatar);
    expect([served.headers.get("content-type"), served.headers.get("x-content-type-options")]).toEqual(["image/png", "nosniff"]);
    expect(Buffer.from(await served.arrayBuffer())).toEqual(PNG);

    expect((await signIn(session)).body.account.avatar).toBe(account.avatar);
    const refreshed = await call(local.service, "POST", "/api/refreshToken", { headers: { "x-refresh-token": session.refresh } });
    expect(refreshed.body.account.avatar).toBe(account.avatar);

    // A new picture replaces the old one, which is gone.
    const next = (await (await sendAvatar(PNG, { token: session.token })).json()).account.avatar;
    expect(next).not.toBe(account.avatar);
    expect((await fetch(account.avatar)).status).toBe(404);
  });

  it.each([
    ["a text file", Buffer.from("hello world"), "file", 400],
    ["an SVG image", Buffer.from('<svg xmlns="http://www.w3.org/2000/svg"><script>alert(1)</script></svg>'), "file", 400],
    ["a renamed program", Buffer.from("7f454c46020101000000000000000000", "hex"), "file", 400],
    ["an empty file", Buffer.alloc(0), "file", 400],
    ["a picture in another field", PNG, "picture", 400],
    ["6 MB", Buffer.concat([PNG, Buffer.alloc(6 * 1024 * 1024)]), "file", 413],
    ["5 MB and one byte", Buffer.concat([PNG, Buffer.alloc(5 * 1024 * 1024 + 1 - PNG.length)]), "file", 413],
  ])("refuses %s and keeps the stored picture", async (_case, bytes, field, status) => {
    const session = await signUp(local.service);
    const stored = (await (await sendAvatar(PNG, { token: session.token })).json()).account.avatar;
    const answer = await sendAvatar(bytes, { field, token: session.token });
    expect({ status: answer.status, body: await answer.json() }).toEqual({ status, body: { message: expect.any(String) } });
    expect((await signIn(session)).body.account.avatar).toBe(stored);
    expect((await fetch(stored)).status).toBe(200);
  });

  it("refuses a JSON body and a request without a session", async () => {
    expect((await call(local.service, "POST", "/api/profile/avatar", { token: local.session.token, body: { file: "x" } })).status).toBe(400);
    expect((await sendAvatar(PNG, { token: "" })).status).toBe(401);
  });
});

describe("the password change", () => {
  const change = (token: string | undefined, body: unknown) => call(local.service, "POST", "/api/v1/auth/change-password", { token, body });

  it("sets the new password, keeps the caller's session and ends the others", async () => {
    const session = await signUp(local.service, undefined, "first password");
    const elsewhere = (await signIn(session)).body.tokens;
    const answer = await change(session.token, { currentPassword: "first password", newPassword: "second password" });
    expect(answer).toMatchObject({ status: 200, body: { message: expect.any(String) } });
    expect((await signIn({ email: session.email, password: "second password" })).status).toBe(200);
    expect((await signIn(session)).status).toBe(400);
    expect((await call(local.service, "GET", "/api/user", { token: session.token })).status).toBe(200);
    expect((await call(local.service, "GET", "/api/user", { token: elsewhere.access.token })).status).toBe(401);
  });

  it.each([
    ["a wrong current password", { currentPassword: "not it", newPassword: "a new password" }, 400],
    ["a new password of 7 characters", { currentPassword: "correct horse", newPassword: "1234567" }, 400],
    ["no new password", { currentPassword: "correct horse" }, 400],
    ["no current password", { newPassword: "a new password" }, 400],
    ["a body over 16 KiB", { currentPassword: "correct horse", newPassword: "x".repeat(17 * 1024) }, 413],
  ])("refuses %s and changes nothing", async (_case, body, status) => {
    const session = await signUp(local.service);
    const answer = await change(session.token, body);
    expect({ status: answer.status, body: answer.body }).toEqual({ status, body: { message: expect.any(String) } });
    expect((await signIn(session)).status).toBe(200);
    expect((await call(local.service, "GET", "/api/user", { token: session.token })).status).toBe(200);
  });

  it("answers 401 without a live bearer token", async () => {
    const body = { currentPassword: "correct horse", newPassword: "a new password" };
    expect((await change(undefined, body)).status).toBe(401);
    expect((await change("not-a-token", body)).status).toBe(401);
  });
});
