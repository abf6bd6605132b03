import type { FastifyPluginAsync } from "fastify";
import type { ServiceContext } from "../context.js";
import { bodySchema, emailSchema } from "../http/schemas.js";

/** Sign-in links are mailed by the real service; a page body is never more than an address. */
export const MAGIC_LINK_BODY_LIMIT = 16 * 1024;

/**
 * Magic-link requests: the real service mails a sign-in link, which the desktop app has no
 * handler for. Here a well-formed address is accepted and nothing is sent or stored. The answer
 * is the same for every address, so it never tells which accounts exist.
 */
export const magicLinkRoutes: FastifyPluginAsync<ServiceContext> = async (app) => {
  app.post<{ Body: { email: string } }>(
    "/api/magiclink",
    { bodyLimit: MAGIC_LINK_BODY_LIMIT, schema: bodySchema({ email: emailSchema }, ["email"]) },
    async () => ({ message: "If an account exists for this email, a sign-in link has been sent to it" }),
  );
};
