import { useMutation } from "@tanstack/react-query";
import { apiClient, logger, storeSession, useAuth, type LoginResponse } from "quillo-common-components";
import { useNavigate } from "react-router";
import { toast } from "sonner";
import { useMutate } from "./useMutate";

export interface Credentials {
  email: string;
  password: string;
  /** Registration only. */
  name?: string;
}

export const INCOMPLETE_SIGN_IN = "Sign-in failed: the service answered without an account. Please try again.";

const isSessionAnswer = (answer: unknown): answer is LoginResponse => {
  const body = answer as Partial<LoginResponse> | null | undefined;
  return Boolean(body && typeof body.account === "object" && body.account && body.tokens?.access?.token && body.tokens.refresh?.token);
};

/** Sign-in (or registration): stores the session and opens the overview in place of this page. */
export function useLogin(signInMode: boolean) {
  const { handleSetAccount } = useAuth();
  const navigate = useNavigate();
  return useMutate<Credentials, LoginResponse>({
    url: signInMode ? "/api/login?returnTokens=true" : "/api/register?returnTokens=true",
    method: "POST",
    shouldCheckAccessToken: false,
    onSuccess: (answer) => {
      // An answer without an account or tokens would half-sign-in the window: store none of it.
      if (!isSessionAnswer(answer)) {
        logger.error("Sign-in answer without an account or tokens");
        toast.error(INCOMPLETE_SIGN_IN);
        return;
      }
      handleSetAccount(answer.account);
      storeSession(answer);
      void navigate("/dashboard/overview", { replace: true });
    },
    onError: (error) => {
      toast(String(error));
    },
  });
}

/** Asks for a reset code by mail; the variables are the e-mail text. */
export function useForgotPassword() {
  return useMutation({
    mutationFn: async (email: string) => (await apiClient.post("/api/forgot-password", { email })).data,
    onSuccess: () => toast.success("Reset password link or code sent to your email"),
    onError: (error) => toast.error(String(error)),
  });
}

export function useVerifyResetCode() {
  return useMutation({
    mutationFn: async (variables: { email: string; resetCode: string }) => (await apiClient.post("/api/verify-reset-code", variables)).data,
    onSuccess: () => toast.success("Code verification successful"),
  });
}

export function useResetPassword() {
  return useMutate<{ email: string; resetCode: string; newPassword: string }>({
    url: "/api/reset-password",
    method: "POST",
    shouldCheckAccessToken: false,
    onSuccess: () => toast.success("Password reset successful"),
  });
}
