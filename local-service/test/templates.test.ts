import { describe, expect, it } from "vitest";
import { call, signUp } from "./serve.js";
import { useSignedInService } from "./signedIn.js";

const local = useSignedInService();
const PATH = "/api/templateAndSnippet";

const snippet = (command: string, text = "Best") => ({
  type: "snippet",
  command,
  content: { snippetText: JSON.stringify([{ type: "paragraph", children: [{ text }] }]) },
});
const template = (command: string) => ({
  type: "template",
  command,
  content: {
    templateItem: {
      items: { areas: [], connections: [], stacks: [{ stackId: "s1", position: { x: 5, y: 6 }, items: [] }] },
      boundingBox: { minPosition: { x: 5, y: 6 }, maxPosition: { x: 5, y: 6 } },
    },
  },
  imageUrl: "http://127.0.0.1/blobs/a.png",
});

const as = (token: string) => ({
  list: () => call(local.service, "GET", PATH, { token }),
  create: (body: unknown) => call(local.service, "POST", PATH, { token, body }),
  update: (id: string, body: unknown) => call(local.service, "PUT", `${PATH}/${id}`, { token, body }),
  remove: (id: string) => call(local.service, "DELETE", `${PATH}/${id}`, { token }),
});
const count = () => (local.service.db.prepare("SELECT count(*) AS n FROM templates_and_snippets").get() as { n: number }).n;

describe("templates and snippets", () => {
  it("creates with the next order, lists by order, updates and deletes the user's records", async () => {
    const me = await signUp(local.service);
    const api = as(me.token);
    const first = (await api.create(snippet("/sig"))).body.data;
    const second = (await api.create(template("/tmpl7"))).body.data;
    expect(first).toMatchObject({ ...snippet("/sig"), order: 0, imageUrl: "" });
    expect(second).toMatchObject({ ...template("/tmpl7"), order: 1 });
    expect(first.templateAndSnippetId).not.toBe(second.templateAndSnippetId);

    const changed = await api.update(second.templateAndSnippetId, { type: "template", command: "/plan", content: second.content });
    expect(changed.body.data).toMatchObject({ command: "/plan", content: second.content, imageUrl: second.imageUrl, order: 1 });
    expect((await api.list()).body.data.map((r: { command: string }) => r.command)).toEqual(["/sig", "/plan"]);

    expect((await api.remove(first.templateAndSnippetId)).status).toBe(200);
    expect((await api.list()).body.data.map((r: { command: string }) => r.command)).toEqual(["/plan"]);
    expect((await api.create(snippet("/next"))).body.data.order).toBe(2);
  });

  it("answers another user's record exactly as an unknown one and lists only the user's own", async () => {
    const owner = as(local.session.token);
    const record = (await owner.create(snippet("/mine"))).body.data;
    const stranger = as((await signUp(local.service)).token);
    expect((await stranger.list()).body.data).toEqual([]);
    for (const act of [(id: string) => stranger.update(id, snippet("/x")), (id: string) => stranger.remove(id)]) {
      const foreign = await act(record.templateAndSnippetId);
      const unknown = await act("no-such-id");
      expect([foreign.status, foreign.body]).toEqual([404, unknown.body]);
    }
    expect((await owner.list()).body.data).toContainEqual(record);
  });

  it.each([
    ["a type other than template or snippet", { ...snippet("/a"), type: "note" }],
    ["an empty command", snippet("")],
    ["a command over 100 characters", snippet("/" + "a".repeat(100))],
    ["a command that is not text", { ...snippet("/a"), command: 7 }],
    ["content that is not an object", { ...snippet("/a"), content: "text" }],
    ["content that is a list", { ...snippet("/a"), content: [] }],
    ["a snippetText that is not text", { ...snippet("/a"), content: { snippetText: [] } }],
    ["template lists that are not lists", { ...template("/a"), content: { templateItem: { items: { areas: {}, connections: [], stacks: [] } } } }],
    ["a templateItem without items", { ...template("/a"), content: { templateItem: {} } }],
    ["an imageUrl that is not text", { ...template("/a"), imageUrl: 5 }],
    ["a body that is not an object", [1]],
  ])("refuses %s with 400 {message} and writes nothing", async (_, body) => {
    const api = as(local.session.token);
    const existing = (await api.create(snippet("/keep"))).body.data;
    const before = count();
    for (const answer of [await api.create(body), await api.update(existing.templateAndSnippetId, body)]) {
      expect(answer.status).toBe(400);
      expect(answer.body).toEqual({ message: expect.any(String) });
    }
    expect(count()).toBe(before);
    expect((await api.list()).body.data).toContainEqual(existing);
  });

  it("refuses bodies nested deeper than the service's cap", async () => {
    const deep = { ...snippet("/deep"), content: { snippetText: "x", extra: JSON.parse("[".repeat(130) + "]".repeat(130)) } };
    expect((await as(local.session.token).create(deep)).status).toBe(400);
  });

  it("needs a signed-in user", async () => {
    expect((await call(local.service, "POST", PATH, { body: snippet("/a") })).status).toBe(401);
  });
});
