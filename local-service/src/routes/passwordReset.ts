import type { FastifyPluginAsync } from "fastify";
import type { ServiceContext } from "../context.js";
import { checkResetCode, issueResetCode, RESET_CODE_TTL_MS } from "../accounts/resetCodes.js";
import { findUserByEmail, setPassword } from "../accounts/users.js";
import { badRequest } from "../http/errors.js";
import { bodySchema, text } from "../http/schemas.js";
import { checkNewPassword } from "./auth.js";

const WRONG_CODE = "The code is wrong or has expired";

/** Forgotten password: a six-digit code by mail, checked, then spent on the new password. */
export const passwordResetRoutes: FastifyPluginAsync<ServiceContext> = async (app, ctx) => {
  app.post<{ Body: { email: string } }>("/api/forgot-password", { schema: bodySchema({ email: text }, ["email"]) }, async (request) => {
    const user = findUserByEmail(ctx, request.body.email);
    // Past the account's sending limit nothing is mailed, and the answer stays the same.
    const code = user ? issueResetCode(ctx, user.id) : undefined;
    if (user && code !== undefined) {
      const minutes = RESET_CODE_TTL_MS / 60_000;
      ctx.outbox.send(
        { to: user.email, subject: "Your Tessil reset code", text: `Your code to reset your Tessil password is ${code}.\nIt is valid for ${minutes} minutes.` },
        ctx.clock.now(),
      );
    }
    // The same answer for known and unknown addresses: it must not tell which accounts exist.
    return { message: "If an account exists for this email, a reset code has been sent to it" };
  });

  app.post<{ Body: { email: string; resetCode: string } }>(
    "/api/verify-reset-code",
    { schema: bodySchema({ email: text, resetCode: text }, ["email", "resetCode"]) },
    async (request) => {
      const user = findUserByEmail(ctx, request.body.email);
      if (!user || !checkResetCode(ctx, user.id, request.body.resetCode, false)) throw badRequest(WRONG_CODE);
      return { message: "The code is valid" };
    },
  );

  app.post<{ Body: { email: string; resetCode: string; newPassword: string } }>(
    "/api/reset-password",
    { schema: bodySchema({ email: text, resetCode: text, newPassword: text }, ["email", "resetCode", "newPassword"]) },
    async (request) => {
      checkNewPassword(request.body.newPassword);
      const user = findUserByEmail(ctx, request.body.email);
      if (!user || !checkResetCode(ctx, user.id, request.body.resetCode, false)) throw badRequest(WRONG_CODE);
      // The code is spent, the new hash set and every session ended in one transaction; a code
      // replaced or spent meanwhile changes nothing.
      await setPassword(ctx, user.id, request.body.newPassword, {
        precondition: () => {
          if (!checkResetCode(ctx, user.id, request.body.resetCode, true)) throw badRequest(WRONG_CODE);
        },
      });
      return { message: "Your password has been reset" };
    },
  );
};
