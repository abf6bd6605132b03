import type { FastifyPluginAsync } from "fastify";
import type { ServiceContext } from "../context.js";
import { decoyHash, MIN_PASSWORD_LENGTH, verifyPassword } from "../accounts/passwords.js";
import { endSession, issueTokens, rotateRefreshToken } from "../accounts/tokens.js";
import { accountRecord, createUser, findUser, findUserByEmail, userRecord, type UserRow } from "../accounts/users.js";
import { bearerToken } from "../http/auth.js";
import { badRequest, unauthorized } from "../http/errors.js";
import { bodySchema, emailSchema, nonEmptyText, text } from "../http/schemas.js";

/** The sign-in, registration and refresh answer: account, user and a fresh token pair, at top level. */
export function loginResponse(ctx: ServiceContext, user: UserRow) {
  return { account: accountRecord(user), user: userRecord(user), tokens: issueTokens(ctx, user.id) };
}

/** Where a browser goes after signing out: the app's entry page. */
const SIGN_IN_PATH = "/desktop-entry";

export function checkNewPassword(password: string): void {
  if (password.length < MIN_PASSWORD_LENGTH) throw badRequest(`The password needs at least ${MIN_PASSWORD_LENGTH} characters`);
}

export const authRoutes: FastifyPluginAsync<ServiceContext> = async (app, ctx) => {
  // Made now, so that even the first sign-in with an unknown e-mail costs one scrypt, not two.
  await decoyHash();
  app.post<{ Body: { email: string; password: string } }>(
    "/api/login",
    { schema: bodySchema({ email: text, password: text }, ["email", "password"]) },
    async (request) => {
      const user = findUserByEmail(ctx, request.body.email);
      // An unknown e-mail spends one scrypt as well, so the answer time does not tell accounts apart.
      const matches = await verifyPassword(request.body.password, user?.password_hash ?? (await decoyHash()));
      if (!user || !matches) throw badRequest("Invalid email or password");
      return loginResponse(ctx, user);
    },
  );

  app.post<{ Body: { name: string; email: string; password: string } }>(
    "/api/register",
    { schema: bodySchema({ name: nonEmptyText, email: emailSchema, password: text }, ["name", "email", "password"]) },
    async (request) => {
      checkNewPassword(request.body.password);
      const user = await createUser(ctx, request.body);
      return loginResponse(ctx, user);
    },
  );

  // The desktop client refreshes with the refresh token in a header and no bearer token.
  app.post("/api/refreshToken", async (request) => {
    const token = request.headers["x-refresh-token"];
    const rotated = typeof token === "string" && token !== "" ? rotateRefreshToken(ctx, token) : undefined;
    if (!rotated) throw unauthorized();
    const user = findUser(ctx, rotated.userId);
    return { account: accountRecord(user), user: userRecord(user), tokens: rotated.tokens };
  });

  // Sign-out ends the session of the refresh token (or of the access token) the caller sends.
  // It answers alike whether or not a session was found: signing out always succeeds.
  app.post("/api/logout", async (request) => {
    const refresh = request.headers["x-refresh-token"];
    for (const token of [refresh, bearerToken(request)]) if (typeof token === "string" && token !== "") endSession(ctx, token);
    return { redirectUrl: SIGN_IN_PATH };
  });
};
