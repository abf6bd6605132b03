import type { FastifyPluginAsync } from "fastify";
import type { ServiceContext } from "../context.js";
import { SCHEMA_VERSION } from "../db.js";

export const healthRoutes: FastifyPluginAsync<ServiceContext> = async (app) => {
  app.get("/health", async () => ({ status: "ok", schema: SCHEMA_VERSION }));
};
