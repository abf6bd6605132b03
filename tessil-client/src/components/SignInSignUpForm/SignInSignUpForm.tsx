import { useState, type ChangeEvent, type FormEvent } from "react";
import { useQueryState } from "nuqs";
import { toast } from "sonner";
import { pageNavigator, PlasmicSignInSignUpForm } from "quillo-common-components";
import { SimpleTextInput } from "../../CoreComponents/SimpleTextInput/SimpleTextInput";
import { Button } from "../../ShadcnComponents/button";
import { useForgotPassword, useLogin, useResetPassword, useVerifyResetCode } from "../../hooks/api/auth";
import { useFlag } from "../../utils/featureFlags/featureFlags";
import { formMode, hidingSignupElements, type FormMode } from "./modes";
import { submitForm, type FormValues } from "./submitForm";

export const MAGIC_LINK_PATH = "/desktop-entry/magic-link";
export const SIGN_UP_PATH = "/desktop-entry?mode=signUp";

export interface SignInSignUpFormProps {
  /** True for sign-in, false for registration: chooses what `useLogin` posts to. */
  signInMode: boolean;
  /** The address value `mode` as it stands. */
  mode: string | null;
  setMode(mode: FormMode): void;
}

const INPUT_CLASS = "h-[42px] w-full rounded-lg bg-stone-900";

/** Sign-in, registration and the password reset, over the shared package's form. */
export function SignInSignUpForm({ signInMode, mode, setMode }: SignInSignUpFormProps) {
  const current = formMode(mode);
  // `email` follows the field in the address; `code` is only read, at load: written back it
  // would leave the reset code in the history and in every logged address.
  const [emailValue, setEmailValue] = useQueryState("email");
  const [codeValue, setCodeValue] = useQueryState("code");
  const [values, setValues] = useState<FormValues>(() => ({
    name: "",
    email: emailValue ?? "",
    password: "",
    code: codeValue ?? "",
    confirmPassword: "",
  }));
  const [submitting, setSubmitting] = useState(false);

  const login = useLogin(signInMode);
  const forgotPassword = useForgotPassword();
  const verifyResetCode = useVerifyResetCode();
  const resetPassword = useResetPassword();
  const socialAuth = useFlag("socialAuth");
  const enableMagicLinks = useFlag("enableMagicLinks");
  const hiding = hidingSignupElements(socialAuth, enableMagicLinks);

  const field = (key: keyof FormValues) => ({
    name: key,
    value: values[key],
    onChange: (event: ChangeEvent<HTMLInputElement>) => {
      const value = event.target.value;
      setValues((before) => ({ ...before, [key]: value }));
      if (key === "email") void setEmailValue(value === "" ? null : value);
    },
  });

  const onSubmit = async (event: FormEvent) => {
    event.preventDefault();
    if (submitting) return;
    setSubmitting(true);
    try {
      await submitForm(current, values, {
        login: (credentials) => login.mutateAsync(credentials),
        forgotPassword: (email) => forgotPassword.mutateAsync(email),
        verifyResetCode: (body) => verifyResetCode.mutateAsync(body),
        resetPassword: (body) => resetPassword.mutateAsync(body),
        setMode,
        resetDone: () => void setCodeValue(null),
        toastError: (text) => toast.error(text),
      });
    } finally {
      setSubmitting(false);
    }
  };

  return (
    <form className="flex w-full justify-center" onSubmit={(event) => void onSubmit(event)} noValidate>
      <PlasmicSignInSignUpForm
        mode={current}
        hidingSignupElements={hiding}
        hideLogo
        nameInput={<SimpleTextInput className={INPUT_CLASS} placeholder="Name" autoComplete="name" {...field("name")} />}
        emailInput={<SimpleTextInput className={INPUT_CLASS} type="email" placeholder="Email address" autoComplete="email" {...field("email")} />}
        codeInput={<SimpleTextInput className={INPUT_CLASS} placeholder="Code" autoComplete="one-time-code" {...field("code")} />}
        passwordInput={
          <SimpleTextInput
            className={INPUT_CLASS}
            type="password"
            placeholder="Password"
            autoComplete={current === "signIn" ? "current-password" : "new-password"}
            {...field("password")}
          />
        }
        confirmPasswordInput={
          <SimpleTextInput className={INPUT_CLASS} type="password" placeholder="Confirm Password" autoComplete="new-password" {...field("confirmPassword")} />
        }
        signUpConfirmPassword={{ className: INPUT_CLASS, ...field("confirmPassword") }}
        submitButton={
          <Button type="submit" variant="authForm" className="h-[42px] w-full" loading={submitting}>
            Sign in
          </Button>
        }
        magicLinkButton={{ onClick: () => pageNavigator.load(MAGIC_LINK_PATH) }}
        resetPasswordLink={{ onClick: () => setMode("forgotPassword") }}
        signUpLink={{ onClick: () => pageNavigator.load(SIGN_UP_PATH) }}
      />
    </form>
  );
}
