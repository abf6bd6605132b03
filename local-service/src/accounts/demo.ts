import type { ServiceContext } from "../context.js";
import { randomPassword } from "./passwords.js";
import { createUser, findUserByEmail, setPassword } from "./users.js";

export const DEMO_EMAIL = "demo@tessil.local";

/**
 * Makes sure the demo account exists. Its password is random and answered only when it is made
 * (or reset on request), so the caller can print it once; afterwards only its hash exists.
 */
export async function ensureDemoAccount(ctx: ServiceContext, resetPassword: boolean): Promise<string | undefined> {
  const existing = findUserByEmail(ctx, DEMO_EMAIL);
  const password = randomPassword();
  if (!existing) {
    await createUser(ctx, { name: "Demo", email: DEMO_EMAIL, password });
    return password;
  }
  if (!resetPassword) return undefined;
  await setPassword(ctx, existing.id, password);
  return password;
}
