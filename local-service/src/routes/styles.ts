import type { FastifyPluginAsync, FastifyRequest } from "fastify";
import type { ServiceContext } from "../context.js";
import { signedIn } from "../http/auth.js";
import { badRequest } from "../http/errors.js";
import { ownedMap } from "../library/maps.js";
import {
  addGlobalShortcuts,
  changeMapShortcuts,
  deleteGlobalShortcuts,
  globalStyles,
  readShortcutIds,
  readStyleShortcut,
  readStyleShortcuts,
  readThemeChange,
  updateGlobalShortcut,
  updateTheme,
  type MapShortcutChange,
} from "../library/styles.js";

const bodyOf = (body: unknown): Record<string, unknown> => {
  if (typeof body !== "object" || body === null || Array.isArray(body)) throw badRequest("The body must be a JSON object");
  return body as Record<string, unknown>;
};

type ShortcutParams = { Params: { shortcutId: string } };
type MapParams = { Params: { mapId: string; shortcutId?: string } };

/**
 * The user's themes and global style shortcuts, and each map's own style shortcuts. Identifiers
 * in the path name the records; those in a body are ignored.
 */
export const styleRoutes: FastifyPluginAsync<ServiceContext> = async (app, ctx) => {
  app.get("/api/user/globalStyle", async (request) => ({ data: globalStyles(ctx, signedIn(request)) }));

  app.put("/api/user/globalStyle/shortcuts", async (request) => {
    const userId = signedIn(request);
    return { data: addGlobalShortcuts(ctx, userId, readStyleShortcuts(bodyOf(request.body).shortcuts)) };
  });

  app.put<ShortcutParams>("/api/user/globalStyle/shortcuts/:shortcutId", async (request) => {
    const userId = signedIn(request);
    const shortcut = readStyleShortcut(bodyOf(request.body).shortcut, "shortcut");
    return { data: updateGlobalShortcut(ctx, userId, request.params.shortcutId, shortcut) };
  });

  app.delete("/api/user/globalStyle/shortcuts", async (request) => {
    const userId = signedIn(request);
    return { data: deleteGlobalShortcuts(ctx, userId, readShortcutIds(bodyOf(request.body).shortcutIds)) };
  });

  app.put<{ Params: { themeId: string } }>("/api/user/theme/:themeId", async (request) => {
    const userId = signedIn(request);
    return { data: updateTheme(ctx, userId, request.params.themeId, readThemeChange(bodyOf(request.body).theme)) };
  });

  // The map is looked up first: another user's map answers 404 whatever the body holds.
  const changeOfMap = (request: FastifyRequest<MapParams>, change: (body: () => Record<string, unknown>) => MapShortcutChange) => {
    const userId = signedIn(request);
    const map = ownedMap(ctx, userId, request.params.mapId);
    return { data: changeMapShortcuts(ctx, userId, map.id, change(() => bodyOf(request.body))) };
  };

  app.post<MapParams>("/api/map/:mapId/styleShortcut", async (request) =>
    changeOfMap(request, (body) => ({ kind: "add", shortcut: readStyleShortcut(body().shortcut, "shortcut") })),
  );

  app.put<MapParams>("/api/map/:mapId/styleShortcut/:shortcutId", async (request) =>
    changeOfMap(request, (body) => ({ kind: "update", shortcutId: request.params.shortcutId!, shortcut: readStyleShortcut(body().shortcut, "shortcut") })),
  );

  app.delete<MapParams>("/api/map/:mapId/styleShortcut/:shortcutId", async (request) =>
    changeOfMap(request, () => ({ kind: "delete", shortcutId: request.params.shortcutId! })),
  );
};
