import Fastify, { type FastifyInstance } from "fastify";
import cors from "@fastify/cors";
import type { Db } from "./db.js";
import { healthRoutes } from "./routes/health.js";

export interface Clock {
  now(): Date;
}

export const systemClock: Clock = { now: () => new Date() };

export interface AppOptions {
  db: Db;
  clock?: Clock;
  /** Origins allowed besides the desktop app's own `tessil://localhost`. */
  allowOrigins?: readonly string[];
}

export const APP_ORIGIN = "tessil://localhost";

/** Builds the service; `main.ts` listens, tests inject or listen on port 0. */
export function buildApp(options: AppOptions): FastifyInstance {
  // Request logging stays off: requests carry tokens and passwords.
  const app = Fastify({ logger: false });
  const ctx = { db: options.db, clock: options.clock ?? systemClock };
  const allowed = new Set([APP_ORIGIN, ...(options.allowOrigins ?? [])]);
  // Allowed origins are echoed exactly, with credentials; any other origin gets no CORS headers.
  app.register(cors, {
    origin: (origin, done) => done(null, origin !== undefined && allowed.has(origin) ? origin : false),
    credentials: true,
    methods: ["GET", "POST", "PUT", "PATCH", "DELETE"],
    allowedHeaders: ["Authorization", "Content-Type", "x-refresh-token"],
  });
  app.register(healthRoutes, ctx);
  return app;
}
