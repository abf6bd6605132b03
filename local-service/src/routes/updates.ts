import { createReadStream } from "node:fs";
import { readFile, stat } from "node:fs/promises";
import { join } from "node:path";
import type { FastifyPluginAsync, FastifyRequest } from "fastify";
import { isoText, type ServiceContext } from "../context.js";
import { notFound, ServiceError } from "../http/errors.js";

/** The desktop app's own version: a manifest naming it offers no update. */
export const RUNNING_VERSION = "1.0.9";
export const MANIFEST_PATH = "/latest.json";
export const PACKAGE_PATH = "/updates/";
const MANIFEST_FILE = "latest.json";
const MANIFEST_LIMIT = 1024 * 1024;
/** Package names are plain file names in the updates folder: no separators, no leading dot. */
const PACKAGE_NAME = /^[A-Za-z0-9][A-Za-z0-9._-]*$/;

type Manifest = { version: string; platforms?: Record<string, { url?: unknown; signature?: unknown }> } & Record<string, unknown>;

/** The address of a package on this service, by the socket the request came in on (the Host header is the sender's to choose). */
function packageUrl(request: FastifyRequest, name: string): string {
  return `http://127.0.0.1:${request.socket.localPort}${PACKAGE_PATH}${encodeURIComponent(name)}`;
}

async function readManifest(folder: string): Promise<Manifest | undefined> {
  const path = join(folder, MANIFEST_FILE);
  const info = await stat(path).catch(() => undefined);
  if (!info?.isFile()) return undefined;
  const fail = (why: string) => new ServiceError(500, `The update manifest in the updates folder ${why}`);
  if (info.size > MANIFEST_LIMIT) throw fail("is larger than 1 MiB");
  let manifest: unknown;
  try {
    manifest = JSON.parse(await readFile(path, "utf8"));
  } catch {
    throw fail("is not valid JSON");
  }
  if (typeof manifest !== "object" || manifest === null || typeof (manifest as Manifest).version !== "string") {
    throw fail("has no version");
  }
  return manifest as Manifest;
}

/**
 * The update endpoint: `GET /latest.json` answers the manifest placed in the updates folder, with
 * each platform's `url` that is a bare file name turned into this service's package address;
 * without a folder or a manifest in it, a manifest of the running version, which offers no update.
 * `GET /updates/<name>` serves a package from the folder.
 */
export const updateRoutes: FastifyPluginAsync<ServiceContext> = async (app, ctx) => {
  app.get(MANIFEST_PATH, async (request, reply) => {
    void reply.header("Cache-Control", "no-store");
    const placed = ctx.updates ? await readManifest(ctx.updates) : undefined;
    if (!placed) return { version: RUNNING_VERSION, notes: "", pub_date: isoText(ctx.clock.now()), platforms: {} };
    const platforms: Record<string, unknown> = {};
    for (const [key, entry] of Object.entries(placed.platforms ?? {})) {
      const url = entry?.url;
      platforms[key] = typeof url === "string" && PACKAGE_NAME.test(url) ? { ...entry, url: packageUrl(request, url) } : entry;
    }
    return { ...placed, platforms };
  });

  app.get<{ Params: { name: string } }>(`${PACKAGE_PATH}:name`, async (request, reply) => {
    const { name } = request.params;
    if (!ctx.updates || !PACKAGE_NAME.test(name)) throw notFound("Update package");
    const path = join(ctx.updates, name);
    const info = await stat(path).catch(() => undefined);
    if (!info?.isFile()) throw notFound("Update package");
    return reply
      .type("application/octet-stream")
      .header("Content-Length", info.size)
      .header("Cache-Control", "no-store")
      .send(createReadStream(path));
  });
};
