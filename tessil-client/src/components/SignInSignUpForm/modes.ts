import type { HidingSignupElements, SignInSignUpFormMode } from "quillo-common-components";

export type FormMode = SignInSignUpFormMode;
export const FORM_MODES: readonly FormMode[] = ["signIn", "signUp", "forgotPassword", "approvalCode", "resetPassword"];

/**
 * The mode named by the address value `mode`, compared without regard to case. A missing or
 * unknown value is sign-in, for the layout and the submission alike, so that the form never
 * shows one mode and submits another.
 */
export function formMode(value: string | null | undefined): FormMode {
  const lower = value?.toLowerCase();
  return FORM_MODES.find((mode) => mode.toLowerCase() === lower) ?? "signIn";
}

/** Which offers the form leaves out, from the flags `socialAuth` and `enableMagicLinks`. */
export function hidingSignupElements(socialAuth: boolean, enableMagicLinks: boolean): HidingSignupElements | undefined {
  if (socialAuth) return enableMagicLinks ? undefined : "magicLink";
  return enableMagicLinks ? "socialLogins" : "both";
}
