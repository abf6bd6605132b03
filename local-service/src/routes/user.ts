import type { FastifyPluginAsync, FastifyRequest } from "fastify";
import type { ServiceContext } from "../context.js";
import { findUser, userRecord } from "../accounts/users.js";
import { signedIn } from "../http/auth.js";
import { bodySchema } from "../http/schemas.js";

export const userRoutes: FastifyPluginAsync<ServiceContext> = async (app, ctx) => {
  app.get("/api/user", async (request) => ({ data: userRecord(findUser(ctx, signedIn(request))) }));

  const updateSettings = {
    schema: bodySchema({ showEmptyMapOverlay: { type: "boolean" } }, ["showEmptyMapOverlay"]),
    handler: async (request: FastifyRequest<{ Body: { showEmptyMapOverlay: boolean } }>) => {
      const userId = signedIn(request);
      ctx.db.prepare("UPDATE users SET show_empty_map_overlay = ? WHERE id = ?").run(Number(request.body.showEmptyMapOverlay), userId);
      return { data: userRecord(findUser(ctx, userId)) };
    },
  };
  // The client writes the setting to "/api/user/", with the slash.
  app.put("/api/user", updateSettings);
  app.put("/api/user/", updateSettings);
};
