import type { FastifyPluginAsync } from "fastify";
import type { ServiceContext } from "../context.js";

/** Templates and snippets are not kept yet: every user has none. */
export const templateRoutes: FastifyPluginAsync<ServiceContext> = async (app) => {
  app.get("/api/templateAndSnippet", async () => ({ data: [] }));
};
