import { useAuth } from "../auth/AuthProvider";
import { getQRCConfig } from "../query/qrcConfig";
import { useMutate } from "../query/useMutate";
import type { AccountRecord } from "../session/types";

export interface AvatarAnswer {
  account?: AccountRecord;
}

/**
 * Uploads a profile picture (the form's field "file") through the package's own write hook,
 * which shows no toast. An answer with an account replaces the signed-in one everywhere.
 */
export function useUpdateAvatar() {
  const { handleSetAccount } = useAuth();
  return useMutate<FormData, AvatarAnswer>({
    url: "/api/profile/avatar",
    method: "POST",
    isFormData: true,
    onSuccess: (answer) => {
      if (answer && typeof answer === "object" && answer.account && typeof answer.account === "object") handleSetAccount(answer.account);
    },
  });
}

export interface ChangePasswordBody {
  currentPassword: string;
  newPassword: string;
}

/** What the account kit passes to the program's write hook. */
interface ProgramWrite<V> {
  url: string;
  method: "POST";
  data: (variables: V) => unknown;
  errorLog: string;
  toastMessage: { message: string; successMessage: string; errorMessage: string };
}
interface ProgramMutation<V> {
  mutate: (variables: V) => void;
  isPending: boolean;
}
type ProgramMutate = <V>(params: ProgramWrite<V>) => ProgramMutation<V>;

/**
 * Changes the password on the sign-in service, with the web service's bearer token, through the
 * program's write hook (its toasts are shown). Only the two passwords are sent.
 */
export function useChangePassword(): ProgramMutation<ChangePasswordBody> {
  const { useMutateHook, signInServiceUrl } = getQRCConfig();
  if (!useMutateHook || !signInServiceUrl) throw new Error("The program has not handed its write hook and sign-in address to the account kit");
  const useProgramMutate = useMutateHook as unknown as ProgramMutate;
  return useProgramMutate<ChangePasswordBody>({
    url: `${signInServiceUrl.replace(/\/$/, "")}/api/v1/auth/change-password`,
    method: "POST",
    data: ({ currentPassword, newPassword }) => ({ currentPassword, newPassword }),
    errorLog: "Failed to change password",
    toastMessage: {
      message: "Changing Password",
      successMessage: "Password Change Successful",
      errorMessage: "Failed to change password, Please try again",
    },
  });
}
