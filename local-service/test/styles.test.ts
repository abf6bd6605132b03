import { describe, expect, it } from "vitest";
import Database from "better-sqlite3";
import { MIGRATIONS, migrate } from "../src/db.js";
import { call, signUp, type Session } from "./serve.js";
import { useSignedInService } from "./signedIn.js";

const local = useSignedInService();

const as = (session: Session) => ({
  call: (method: string, path: string, body?: unknown) => call(local.service, method, path, { token: session.token, body }),
});
const me = () => as(local.session);

const preset = (name: string, shortcut = "mod+alt+KeyA") => ({ name, shortcut, alternativeShortcut: "", styleObject: '{"fillColor":"#f00"}', isActive: true });

async function newMap(session: Session, extra: object = {}): Promise<string> {
  const created = await as(session).call("POST", "/api/map", { name: "Map", stacks: [], ...extra });
  expect(created.status).toBe(200);
  return created.body.data.mapId;
}
const fullMap = async (session: Session, mapId: string) => (await as(session).call("GET", `/api/map/${mapId}?fields=full`)).body.data;
const globalList = async (session: Session) => (await as(session).call("GET", "/api/user/globalStyle")).body.data;

describe("the user's themes and global style shortcuts", () => {
  it("a new account has one starting theme and an empty list, in the served shape", async () => {
    const session = await signUp(local.service);
    const data = await globalList(session);
    expect(data.theme).toEqual([
      {
        _id: expect.any(String),
        id: data.theme[0]._id,
        name: "Default",
        accountId: expect.any(String),
        userId: data.theme[0].accountId,
        canvasBackground: "#1E1D1D",
        defaultColor: "#ffffff",
        defaultItemWidth: 250,
        fontSize: "16px",
        __v: 0,
      },
    ]);
    expect(data.userGlobalStyles).toEqual({
      _id: expect.any(String),
      id: data.userGlobalStyles._id,
      styleShortcuts: [],
      accountId: data.theme[0].accountId,
      createdAt: expect.any(String),
      updatedAt: expect.any(String),
      __v: 0,
    });
  });

  it("adds, changes and deletes global style shortcuts; path identifiers win over the body's", async () => {
    const session = await signUp(local.service);
    const added = await as(session).call("PUT", "/api/user/globalStyle/shortcuts", { shortcuts: [preset("Red"), { ...preset("Blue", "mod+alt+KeyB"), alternativeShortcut: null }] });
    expect(added.status).toBe(200);
    const [red, blue] = added.body.data.userGlobalStyles.styleShortcuts;
    expect(red).toEqual({ _id: red.id, id: expect.any(String), ...preset("Red") });
    expect(blue.alternativeShortcut).toBe("");

    const changed = await as(session).call("PUT", `/api/user/globalStyle/shortcuts/${red.id}`, { shortcut: { ...red, id: blue.id, _id: blue.id, name: "Crimson", isActive: false } });
    expect(changed.status).toBe(200);
    expect(changed.body.data.userGlobalStyles.styleShortcuts.map((s: { id: string; name: string; isActive: boolean }) => [s.id, s.name, s.isActive])).toEqual([
      [red.id, "Crimson", false],
      [blue.id, "Blue", true],
    ]);
    expect(changed.body.data.userGlobalStyles.__v).toBe(2);

    const deleted = await as(session).call("DELETE", "/api/user/globalStyle/shortcuts", { shortcutIds: [red.id] });
    expect(deleted.body.data.userGlobalStyles.styleShortcuts.map((s: { id: string }) => s.id)).toEqual([blue.id]);
    expect((await globalList(session)).userGlobalStyles.styleShortcuts).toHaveLength(1);
  });

  it("changes a theme's fields, keeping a font size as sent", async () => {
    const session = await signUp(local.service);
    const [theme] = (await globalList(session)).theme;
    const answer = await as(session).call("PUT", `/api/user/theme/${theme.id}`, { theme: { canvasBackground: "#123456", defaultItemWidth: 300, defaultColor: "#000", fontSize: "18" } });
    expect(answer.status).toBe(200);
    expect((await globalList(session)).theme[0]).toMatchObject({ canvasBackground: "#123456", defaultItemWidth: 300, defaultColor: "#000", fontSize: "18", __v: 1 });
  });

  it.each([
    ["shortcuts not a list", "PUT", "/api/user/globalStyle/shortcuts", { shortcuts: preset("x") }],
    ["a style shortcut without a text name", "PUT", "/api/user/globalStyle/shortcuts", { shortcuts: [preset("ok"), { ...preset("x"), name: 3 }] }],
    ["a style shortcut without a shortcut", "PUT", "/api/user/globalStyle/shortcuts", { shortcuts: [{ name: "x", styleObject: "{}" }] }],
    ["a style object that is not text", "PUT", "/api/user/globalStyle/shortcuts", { shortcuts: [{ ...preset("x"), styleObject: { fillColor: "red" } }] }],
    ["shortcutIds not a list", "DELETE", "/api/user/globalStyle/shortcuts", { shortcutIds: "a" }],
    ["a colour that is not text", "PUT", "/api/user/theme/THEME", { theme: { canvasBackground: 5 } }],
    ["a font size too long", "PUT", "/api/user/theme/THEME", { theme: { fontSize: "1".repeat(33) } }],
    ["a width that is not a number", "PUT", "/api/user/theme/THEME", { theme: { defaultItemWidth: "250" } }],
    ["no theme object", "PUT", "/api/user/theme/THEME", { canvasBackground: "#000" }],
  ])("%s: 400 {message}, nothing written", async (_, method, path, body) => {
    const session = await signUp(local.service);
    const before = await globalList(session);
    const answer = await as(session).call(method, path.replace("THEME", before.theme[0].id), body);
    expect(answer.status).toBe(400);
    expect(answer.body).toEqual({ message: expect.any(String) });
    expect(await globalList(session)).toEqual(before);
  });
});

describe("a map's theme and style shortcuts", () => {
  it("a new map names the starting theme, resolved at read time with the map's own style shortcuts", async () => {
    const session = await signUp(local.service);
    const [theme] = (await globalList(session)).theme;
    const mapId = await newMap(session);
    expect((await fullMap(session, mapId)).theme).toEqual({ ...theme, styleShortcuts: [] });

    await as(session).call("PUT", `/api/user/theme/${theme.id}`, { theme: { canvasBackground: "#222222", fontSize: "18px" } });
    expect((await fullMap(session, mapId)).theme).toMatchObject({ id: theme.id, canvasBackground: "#222222", fontSize: "18px" });
  });

  it("adds, changes and deletes a map's style shortcuts, which a theme switch keeps", async () => {
    const session = await signUp(local.service);
    const mapId = await newMap(session);
    const added = await as(session).call("POST", `/api/map/${mapId}/styleShortcut`, { shortcut: preset("Map red") });
    expect(added.status).toBe(200);
    const [shortcut] = (await fullMap(session, mapId)).theme.styleShortcuts;
    expect(shortcut).toEqual({ _id: shortcut.id, id: expect.any(String), ...preset("Map red") });
    // Not in the global list.
    expect((await globalList(session)).userGlobalStyles.styleShortcuts).toEqual([]);

    await as(session).call("PUT", `/api/map/${mapId}/styleShortcut/${shortcut.id}`, { shortcut: { ...shortcut, name: "Renamed" } });
    expect((await fullMap(session, mapId)).theme.styleShortcuts[0].name).toBe("Renamed");

    const theme = (await globalList(session)).theme[0];
    const switched = await as(session).call("POST", "/api/map", { theme, mapId });
    expect(switched.status).toBe(200);
    expect(switched.body.data.theme.styleShortcuts).toHaveLength(1);

    const deleted = await as(session).call("DELETE", `/api/map/${mapId}/styleShortcut/${shortcut.id}`, { mapId: "other", shortcutId: "other" });
    expect(deleted.status).toBe(200);
    expect((await fullMap(session, mapId)).theme.styleShortcuts).toEqual([]);
  });

  it("a theme switch to an unknown theme answers 404 and changes nothing", async () => {
    const session = await signUp(local.service);
    const mapId = await newMap(session);
    const before = await fullMap(session, mapId);
    const answer = await as(session).call("POST", "/api/map", { theme: { id: "no-such-theme" }, mapId });
    expect(answer.status).toBe(404);
    expect(await fullMap(session, mapId)).toEqual(before);
  });
});

describe("another user's records", () => {
  it("answer 404 exactly as unknown ones, and nothing of theirs changes", async () => {
    const owner = await signUp(local.service);
    const intruder = as(await signUp(local.service));
    const mapId = await newMap(owner);
    await as(owner).call("POST", `/api/map/${mapId}/styleShortcut`, { shortcut: preset("Mine") });
    await as(owner).call("PUT", "/api/user/globalStyle/shortcuts", { shortcuts: [preset("Global mine")] });
    const ownerList = await globalList(owner);
    const ownerMap = await fullMap(owner, mapId);
    const theme = ownerList.theme[0];
    const globalId = ownerList.userGlobalStyles.styleShortcuts[0].id;
    const mapShortcutId = ownerMap.theme.styleShortcuts[0].id;

    const attempts: [string, string, unknown][] = [
      ["PUT", `/api/user/globalStyle/shortcuts/${globalId}`, { shortcut: preset("Stolen") }],
      ["DELETE", "/api/user/globalStyle/shortcuts", { shortcutIds: [globalId] }],
      ["PUT", `/api/user/theme/${theme.id}`, { theme: { canvasBackground: "#000000" } }],
      ["POST", `/api/map/${mapId}/styleShortcut`, { shortcut: preset("Planted") }],
      ["PUT", `/api/map/${mapId}/styleShortcut/${mapShortcutId}`, { shortcut: preset("Stolen") }],
      ["DELETE", `/api/map/${mapId}/styleShortcut/${mapShortcutId}`, { mapId, shortcutId: mapShortcutId }],
    ];
    for (const [method, path, body] of attempts) {
      const answer = await intruder.call(method, path, body);
      expect([method, path, answer.status]).toEqual([method, path, 404]);
    }
    // The intruder's own map cannot take the owner's theme either.
    const own = await newMap(await signUp(local.service));
    expect((await intruder.call("POST", "/api/map", { theme, mapId: own })).status).toBe(404);
    expect(await globalList(owner)).toEqual(ownerList);
    expect(await fullMap(owner, mapId)).toEqual(ownerMap);
  });

  it("every route wants the bearer token", async () => {
    for (const [method, path] of [
      ["GET", "/api/user/globalStyle"],
      ["PUT", "/api/user/globalStyle/shortcuts"],
      ["PUT", "/api/user/theme/x"],
      ["POST", "/api/map/x/styleShortcut"],
      ["DELETE", "/api/map/x/styleShortcut/y"],
    ]) {
      expect((await call(local.service, method!, path!, method === "GET" ? {} : { body: {} })).status).toBe(401);
    }
  });
});

describe("the schema step", () => {
  it("gives accounts made before it the starting theme and an empty list", () => {
    const db = new Database(":memory:");
    const step = MIGRATIONS.findIndex((sql) => sql.includes("CREATE TABLE user_themes"));
    MIGRATIONS.slice(0, step).forEach((sql) => db.exec(sql));
    db.pragma(`user_version = ${step}`);
    db.prepare("INSERT INTO users (public_id, name, email, email_key, password_hash, created_at) VALUES ('u1', 'A', 'a@x', 'a@x', 'h', '2026-01-01')").run();
    migrate(db);
    expect(db.prepare("SELECT name, canvas_background, default_color, default_item_width, font_size FROM user_themes").all()).toEqual([
      { name: "Default", canvas_background: "#1E1D1D", default_color: "#ffffff", default_item_width: 250, font_size: "16px" },
    ]);
    expect(db.prepare("SELECT count(*) AS n FROM style_categories").get()).toEqual({ n: 1 });
    db.close();
  });
});
