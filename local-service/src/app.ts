import Fastify, { type FastifyInstance, type FastifyPluginAsync } from "fastify";
import cors from "@fastify/cors";
import type { Db } from "./db.js";
import { DEFAULT_ACCESS_TTL_SECONDS, DEFAULT_REFRESH_TTL_SECONDS, systemClock, type Clock, type ServiceContext } from "./context.js";
import { droppingOutbox, type Outbox } from "./accounts/outbox.js";
import { bearerAuth } from "./http/auth.js";
import { errorHandler, notFoundHandler } from "./http/errors.js";
import { BODY_LIMIT, registerJsonParser } from "./http/json.js";
import { authRoutes } from "./routes/auth.js";
import { changePasswordRoutes } from "./routes/changePassword.js";
import { flagRoutes } from "./routes/flags.js";
import { folderRoutes } from "./routes/folders.js";
import { healthRoutes } from "./routes/health.js";
import { magicLinkRoutes } from "./routes/magicLink.js";
import { mapRoutes } from "./routes/maps.js";
import { mapshotRoutes } from "./routes/mapshots.js";
import { sequenceRoutes } from "./routes/sequences.js";
import { passwordResetRoutes } from "./routes/passwordReset.js";
import { profileRoutes } from "./routes/profile.js";
import { shortcutRoutes } from "./routes/shortcuts.js";
import { styleRoutes } from "./routes/styles.js";
import { templateRoutes } from "./routes/templates.js";
import { updateRoutes } from "./routes/updates.js";
import { blobRoutes, uploadRoutes } from "./routes/uploads.js";
import { userRoutes } from "./routes/user.js";

export { systemClock, type Clock } from "./context.js";

export interface AppOptions {
  db: Db;
  clock?: Clock;
  /** Origins allowed besides the desktop app's own `tessil://localhost`. */
  allowOrigins?: readonly string[];
  accessTtlSeconds?: number;
  refreshTtlSeconds?: number;
  outbox?: Outbox;
  /** Folder of the update manifest (latest.json) and the packages it names. */
  updates?: string;
  /** The key the feature-flag client presents; without it the flag interface refuses every client. */
  flagClientKey?: string;
  /** JSON object of flag name → boolean, re-read on every flag read. */
  flagsFile?: string;
}

export const APP_ORIGIN = "tessil://localhost";

/**
 * Routes anyone may call: health, sign-in, registration, refresh, password reset, magic links,
 * uploaded images and updates (the desktop app's updater sends no token).
 */
const PUBLIC_ROUTES: FastifyPluginAsync<ServiceContext>[] = [healthRoutes, authRoutes, passwordResetRoutes, magicLinkRoutes, blobRoutes, updateRoutes];
/** Routes behind the bearer token; later resources add their module here. */
const PROTECTED_ROUTES: FastifyPluginAsync<ServiceContext>[] = [
  userRoutes,
  templateRoutes,
  folderRoutes,
  mapRoutes,
  uploadRoutes,
  shortcutRoutes,
  styleRoutes,
  profileRoutes,
  changePasswordRoutes,
  mapshotRoutes,
  sequenceRoutes,
];

/** What the route modules share, with the defaults filled in. */
export function serviceContext(options: AppOptions): ServiceContext {
  return {
    db: options.db,
    clock: options.clock ?? systemClock,
    accessTtlSeconds: options.accessTtlSeconds ?? DEFAULT_ACCESS_TTL_SECONDS,
    refreshTtlSeconds: options.refreshTtlSeconds ?? DEFAULT_REFRESH_TTL_SECONDS,
    outbox: options.outbox ?? droppingOutbox,
    updates: options.updates,
  };
}

/** Builds the service; `main.ts` listens, tests listen on port 0. */
export function buildApp(options: AppOptions): FastifyInstance {
  // Request logging stays off: requests carry tokens and passwords.
  const app = Fastify({
    logger: false,
    bodyLimit: BODY_LIMIT,
    // Wrong types are refused, not converted ("true" is no boolean).
    ajv: { customOptions: { coerceTypes: false } },
  });
  const ctx = serviceContext(options);
  const allowed = new Set([APP_ORIGIN, ...(options.allowOrigins ?? [])]);
  // Allowed origins are echoed exactly, with credentials; any other origin gets no CORS headers.
  app.register(cors, {
    origin: (origin, done) => done(null, origin !== undefined && allowed.has(origin) ? origin : false),
    credentials: true,
    methods: ["GET", "POST", "PUT", "PATCH", "DELETE"],
    // The feature-flag client adds its cache validator and identification headers.
    allowedHeaders: ["Authorization", "Content-Type", "x-refresh-token", "If-None-Match", "unleash-appname", "unleash-connection-id", "unleash-sdk"],
  });
  registerJsonParser(app);
  app.setErrorHandler(errorHandler);
  app.setNotFoundHandler(notFoundHandler);
  app.decorateRequest("userId", null);

  for (const routes of PUBLIC_ROUTES) app.register(routes, ctx);
  // The flag interface checks its own client key, not a bearer session.
  app.register(flagRoutes({ clientKey: options.flagClientKey, flagsFile: options.flagsFile }));
  app.register(async (scope) => {
    scope.addHook("onRequest", bearerAuth(ctx));
    for (const routes of PROTECTED_ROUTES) scope.register(routes, ctx);
  });
  return app;
}
