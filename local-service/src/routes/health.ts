import type { FastifyPluginAsync } from "fastify";
import { SCHEMA_VERSION } from "../db.js";

export const healthRoutes: FastifyPluginAsync = async (app) => {
  app.get("/health", async () => ({ status: "ok", schema: SCHEMA_VERSION }));
};
