import { describe, expect, it } from "vitest";
import { call } from "./serve.js";
import { useSignedInService } from "./signedIn.js";

const local = useSignedInService();

/** A folder body whose brackets nest `depth` deep, the outer object included. */
const nested = (depth: number) => `{"name":"deep","x":${"[".repeat(depth - 1)}${"]".repeat(depth - 1)}}`;

describe("request bodies", () => {
  it.each([
    ["malformed JSON", '{"name": '],
    ["a __proto__ key", '{"name":"x","icon":{"__proto__":{"polluted":true}}}'],
    ["an escaped __proto__ key", '{"name":"x","icon":{"\\u005f_proto__":{"polluted":true}}}'],
    ["a constructor key", '{"name":"x","icon":{"constructor":{"prototype":{}}}}'],
  ])("refuses %s with 400 and creates nothing", async (_case, body) => {
    const answer = await call(local.service, "POST", "/api/map", { token: local.session.token, body });
    expect(answer.status).toBe(400);
    expect(answer.body).toEqual({ message: expect.any(String) });
    expect(({} as Record<string, unknown>).polluted).toBeUndefined();
    expect((await call(local.service, "GET", "/api/folder/structure", { token: local.session.token })).body.data.root.maps).toEqual([]);
  });

  it("takes nesting up to 128 levels and refuses deeper with 400", async () => {
    const post = (depth: number) => call(local.service, "POST", "/api/folder", { token: local.session.token, body: nested(depth) });
    expect((await post(128)).status).toBe(200);
    expect(await post(129)).toMatchObject({ status: 400, body: { message: expect.stringMatching(/nested/) } });
    expect((await post(100_000)).status).toBe(400);
  });

  it("checks keys of a body holding a list of 300,000 entries without failing", async () => {
    const body = `{"name":"long","x":[${Array.from({ length: 300_000 }, () => '"\\u0041"').join(",")}]}`;
    expect((await call(local.service, "POST", "/api/folder", { token: local.session.token, body })).status).toBe(200);
  });

  it("does not echo a malformed body in its error", async () => {
    const answer = await call(local.service, "POST", "/api/login", { body: '{"email":"a@b.c","password":"hunter2-secret"' });
    expect(answer.status).toBe(400);
    expect(JSON.stringify(answer.body)).not.toContain("hunter2");
  });
});

describe("routes", () => {
  it.each([
    ["GET", "/api/nothing"],
    ["POST", "/api/auth"],
    ["GET", "/elsewhere"],
  ])("%s %s answers 404 {message}", async (method, path) => {
    const answer = await call(local.service, method, path, { token: local.session.token });
    expect(answer.status).toBe(404);
    expect(answer.body).toEqual({ message: expect.any(String) });
  });

  it("answers the user's settings and takes a boolean for the empty-map hint, with or without the slash", async () => {
    for (const [path, value] of [["/api/user/", false], ["/api/user", true]] as const) {
      const answer = await call(local.service, "PUT", path, { token: local.session.token, body: { showEmptyMapOverlay: value } });
      expect(answer.body.data).toMatchObject({ email: local.session.email, showEmptyMapOverlay: value });
    }
    expect((await call(local.service, "PUT", "/api/user/", { token: local.session.token, body: { showEmptyMapOverlay: "false" } })).status).toBe(400);
    expect((await call(local.service, "GET", "/api/user", { token: local.session.token })).body.data.showEmptyMapOverlay).toBe(true);
  });

  it("answers empty templates", async () => {
    expect((await call(local.service, "GET", "/api/templateAndSnippet", { token: local.session.token })).body).toEqual({ data: [] });
  });
});
