import type { FastifyPluginAsync } from "fastify";
import type { ServiceContext } from "../context.js";
import { verifyPassword } from "../accounts/passwords.js";
import { findUser, setPassword } from "../accounts/users.js";
import { bearerToken, signedIn } from "../http/auth.js";
import { badRequest } from "../http/errors.js";
import { bodySchema, text } from "../http/schemas.js";
import { checkNewPassword } from "./auth.js";

/** Two passwords fit in far less. */
export const CHANGE_PASSWORD_BODY_LIMIT = 16 * 1024;

/**
 * The sign-in service's password change, called with the web service's bearer token. A wrong
 * current password is a 400, never a 401: the caller's session is still good. The new password
 * ends every other session of the account; the caller's stays signed in.
 */
export const changePasswordRoutes: FastifyPluginAsync<ServiceContext> = async (app, ctx) => {
  app.post<{ Body: { currentPassword: string; newPassword: string } }>(
    "/api/v1/auth/change-password",
    {
      bodyLimit: CHANGE_PASSWORD_BODY_LIMIT,
      schema: bodySchema({ currentPassword: text, newPassword: text }, ["currentPassword", "newPassword"]),
    },
    async (request) => {
      const userId = signedIn(request);
      const { currentPassword, newPassword } = request.body;
      if (!(await verifyPassword(currentPassword, findUser(ctx, userId).password_hash))) throw badRequest("The current password is wrong");
      checkNewPassword(newPassword);
      await setPassword(ctx, userId, newPassword, { keepSessionOf: bearerToken(request) });
      return { message: "Your password has been changed" };
    },
  );
};
