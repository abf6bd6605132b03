import { readFile } from "node:fs/promises";
import type { FastifyPluginAsync, FastifyReply, FastifyRequest } from "fastify";
import { ServiceError } from "../http/errors.js";

/** What the flag routes need: the client key the front end must present and the flags file. */
export interface FlagOptions {
  clientKey?: string;
  /** A JSON object of flag name → boolean, re-read on every request. */
  flagsFile?: string;
}

/** Bodies of the client's metrics and registration reports are read but not kept. */
export const FLAG_REPORT_LIMIT = 64 * 1024;

interface Toggle {
  name: string;
  enabled: true;
  variant: { name: "disabled"; enabled: false };
  impressionData: false;
}

const isFlagRecord = (value: unknown): value is Record<string, boolean> =>
  typeof value === "object" && value !== null && !Array.isArray(value) && Object.values(value).every((on) => typeof on === "boolean");

/**
 * The feature-flag service's front-end interface: `GET`/`POST /api/frontend` answers the flags
 * that are on, for a client whose `Authorization` header is the configured key. No bearer
 * session is involved. Without a key configured every request is refused; a missing,
 * unreadable or malformed flags file turns every flag off (said once on standard error).
 */
export function flagRoutes(options: FlagOptions): FastifyPluginAsync {
  let complained = false;
  const complainOnce = (why: string) => {
    if (complained) return;
    complained = true;
    console.error(`local service: every feature flag is off: the flags file ${why}`);
  };

  async function flagsOn(): Promise<string[]> {
    if (!options.flagsFile) return [];
    let flags: unknown;
    try {
      flags = JSON.parse(await readFile(options.flagsFile, "utf8"));
    } catch {
      complainOnce("cannot be read as JSON");
      return [];
    }
    if (!isFlagRecord(flags)) {
      complainOnce("is not an object of flag names and booleans");
      return [];
    }
    return Object.entries(flags)
      .filter(([, on]) => on)
      .map(([name]) => name);
  }

  const checkKey = async (request: FastifyRequest) => {
    const presented = request.headers.authorization;
    if (!options.clientKey || presented !== options.clientKey) throw new ServiceError(401, "Invalid or missing feature-flag client key");
  };

  const answerToggles = async (_request: FastifyRequest, reply: FastifyReply) => {
    void reply.header("Cache-Control", "no-store");
    const toggles: Toggle[] = (await flagsOn()).map((name) => ({ name, enabled: true, variant: { name: "disabled", enabled: false }, impressionData: false }));
    return { toggles };
  };

  return async (app) => {
    app.addHook("onRequest", checkKey);
    app.get("/api/frontend", answerToggles);
    app.post("/api/frontend", { bodyLimit: FLAG_REPORT_LIMIT }, answerToggles);
    const accepted = async (_request: FastifyRequest, reply: FastifyReply) => reply.status(202).send();
    app.post("/api/frontend/client/metrics", { bodyLimit: FLAG_REPORT_LIMIT }, accepted);
    app.post("/api/frontend/client/register", { bodyLimit: FLAG_REPORT_LIMIT }, accepted);
  };
}
