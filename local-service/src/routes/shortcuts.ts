import type { FastifyPluginAsync } from "fastify";
import type { ServiceContext } from "../context.js";
import { isoText } from "../context.js";
import { signedIn } from "../http/auth.js";
import { badRequest } from "../http/errors.js";

/** The four categories of a shortcut configuration, in the order they are kept. */
const CATEGORIES = ["global", "general", "map", "style"] as const;
type Category = (typeof CATEGORIES)[number];
type Configuration = Partial<Record<Category, Record<string, object>>>;

const isRecord = (value: unknown): value is Record<string, unknown> =>
  typeof value === "object" && value !== null && !Array.isArray(value);

/** The configuration of a write: all four categories, each from action name to an entry object. */
function readConfiguration(body: unknown): Configuration {
  const configuration = isRecord(body) ? body.configuration : undefined;
  if (!isRecord(configuration)) throw badRequest("configuration must be an object");
  const kept: Configuration = {};
  for (const category of CATEGORIES) {
    const entries = configuration[category];
    if (!isRecord(entries) || !Object.values(entries).every(isRecord)) {
      throw badRequest(`configuration.${category} must be an object of entry objects`);
    }
    kept[category] = entries as Record<string, object>;
  }
  return kept;
}

/** The category a reset names, or undefined for all of them. */
function readResetCategory(body: unknown): Category | undefined {
  if (body === undefined) return undefined;
  if (!isRecord(body)) throw badRequest("The body must be an object");
  const category = body.category;
  if (category === undefined || category === null) return undefined;
  if (typeof category !== "string" || !(CATEGORIES as readonly string[]).includes(category)) {
    throw badRequest(`category must be one of ${CATEGORIES.join(", ")}`);
  }
  return category as Category;
}

/** Each user's copy of the shortcut configuration; nobody else's copy is ever read. */
export const shortcutRoutes: FastifyPluginAsync<ServiceContext> = async (app, ctx) => {
  const read = (userId: number): Configuration | null => {
    const row = ctx.db.prepare("SELECT configuration FROM shortcut_configs WHERE user_id = ?").get(userId) as { configuration: string } | undefined;
    return row ? (JSON.parse(row.configuration) as Configuration) : null;
  };
  const write = (userId: number, configuration: Configuration) =>
    ctx.db
      .prepare(
        `INSERT INTO shortcut_configs (user_id, configuration, updated_at) VALUES (?, ?, ?)
         ON CONFLICT (user_id) DO UPDATE SET configuration = excluded.configuration, updated_at = excluded.updated_at`,
      )
      .run(userId, JSON.stringify(configuration), isoText(ctx.clock.now()));
  const remove = (userId: number) => ctx.db.prepare("DELETE FROM shortcut_configs WHERE user_id = ?").run(userId);

  app.get("/api/shortcuts/config", async (request) => ({ data: read(signedIn(request)) }));

  app.put("/api/shortcuts/config", async (request) => {
    const userId = signedIn(request);
    const configuration = readConfiguration(request.body);
    write(userId, configuration);
    return { data: configuration };
  });

  // Resetting a category removes it from the copy, so the client's defaults apply to it;
  // a copy left with no category is removed whole.
  app.post("/api/shortcuts/config/reset", async (request) => {
    const userId = signedIn(request);
    const category = readResetCategory(request.body);
    const data = ctx.db.transaction((): Configuration | null => {
      const current = read(userId);
      if (current === null) return null;
      if (category !== undefined) delete current[category];
      if (category === undefined || CATEGORIES.every((each) => current[each] === undefined)) {
        remove(userId);
        return null;
      }
      write(userId, current);
      return current;
    })();
    return { data };
  });
};
