import type { FormMode } from "./modes";

export interface FormValues {
  name: string;
  email: string;
  password: string;
  code: string;
  confirmPassword: string;
}

export const EMPTY_FORM: FormValues = { name: "", email: "", password: "", code: "", confirmPassword: "" };

/** What a submission may do; the page gives the request hooks, the tests give fakes. */
export interface SubmitActions {
  /** Sign-in or registration; it stores the session and opens the overview itself. */
  login(credentials: { email: string; password: string; name?: string }): Promise<unknown>;
  /** Shows its own error toast when it fails. */
  forgotPassword(email: string): Promise<unknown>;
  verifyResetCode(body: { email: string; resetCode: string }): Promise<unknown>;
  resetPassword(body: { email: string; resetCode: string; newPassword: string }): Promise<unknown>;
  setMode(mode: FormMode): void;
  /** Called when the reset is complete and the form is back at sign-in. */
  resetDone?(): void;
  toastError(text: string): void;
}

const MUST_MATCH = "Both fields must match, please check passwords again.";

/**
 * One submission of the form in its current mode. A missing input is an error toast and sends
 * nothing; a failed request is an error toast with the error's text; the mode changes only on
 * success. Blank-only values count as given: the service judges them.
 */
export async function submitForm(mode: FormMode, values: FormValues, actions: SubmitActions): Promise<void> {
  const { name, email, password, code, confirmPassword } = values;
  const fail = (text: string) => actions.toastError(text);
  const send = async (request: () => Promise<unknown>, toastFailure = true): Promise<boolean> => {
    try {
      await request();
      return true;
    } catch (error) {
      if (toastFailure) fail(String(error));
      return false;
    }
  };

  switch (mode) {
    case "signIn":
    case "signUp": {
      const signIn = mode === "signIn";
      if (!email || !password) return fail("Please enter email and password.");
      if (!signIn && !name) return fail("Please enter your name.");
      // A mistyped password would otherwise become the new account's password.
      if (!signIn && confirmPassword !== password) return fail(MUST_MATCH);
      await send(() => actions.login(signIn ? { email, password } : { name, email, password }));
      return;
    }
    case "forgotPassword":
      if (!email) return fail("Please enter email.");
      if (await send(() => actions.forgotPassword(email), false)) actions.setMode("approvalCode");
      return;
    case "approvalCode":
      if (!code) return fail("Please enter code sent to your email.");
      if (await send(() => actions.verifyResetCode({ email, resetCode: code }))) actions.setMode("resetPassword");
      return;
    case "resetPassword":
      if (!password) return fail("Please enter your new password.");
      if (!confirmPassword) return fail("Please re-enter your new password to confirm.");
      if (confirmPassword !== password) return fail(MUST_MATCH);
      if (await send(() => actions.resetPassword({ email, resetCode: code, newPassword: password }))) {
        actions.setMode("signIn");
        actions.resetDone?.();
      }
      return;
  }
}
