import { zodResolver } from "@hookform/resolvers/zod";
import { useId } from "react";
import { useForm, type FieldPath } from "react-hook-form";
import { z } from "zod";
import { useChangePassword } from "./accountRequests";
import { Button, fieldClass } from "./kit";

const MIN_LENGTH = 8;

// Per field the first failing rule is the one shown, so "required" comes before the length.
export const passwordChangeSchema = z
  .object({
    currentPassword: z.string().min(1, "Old password is required"),
    newPassword: z.string().min(1, "New password is required").min(MIN_LENGTH, `Password must be at least ${MIN_LENGTH} characters`),
    confirmPassword: z.string().min(1, "Please confirm your new password"),
  })
  .refine((values) => values.confirmPassword === values.newPassword, { path: ["confirmPassword"], message: "Passwords must match" });

type PasswordChange = z.infer<typeof passwordChangeSchema>;

const FIELDS: { name: FieldPath<PasswordChange>; label: string }[] = [
  { name: "currentPassword", label: "Old Password" },
  { name: "newPassword", label: "New Password" },
  { name: "confirmPassword", label: "Retype Password" },
];

/** The password change form; the retyped password is checked here and never sent. */
export function UpdatePassword() {
  const formId = useId();
  const changePassword = useChangePassword();
  const { register, handleSubmit, formState } = useForm<PasswordChange>({
    mode: "all",
    resolver: zodResolver(passwordChangeSchema),
    defaultValues: { currentPassword: "", newPassword: "", confirmPassword: "" },
  });
  // The submission ends at once; the request's progress shows on the button.
  const submit = handleSubmit(({ currentPassword, newPassword }) => changePassword.mutate({ currentPassword, newPassword }));
  return (
    <form className="flex flex-col gap-3" onSubmit={(event) => void submit(event)} noValidate>
      <h3 className="text-[1.5rem] font-bold">Change Password</h3>
      {FIELDS.map(({ name, label }) => {
        const shown = formState.touchedFields[name] || formState.isSubmitted ? formState.errors[name]?.message : undefined;
        const id = `${formId}-${name}`;
        return (
          <div key={name} className="flex flex-col gap-1 text-sm">
            <label htmlFor={id}>{label}</label>
            <input id={id} type="password" autoComplete={name === "currentPassword" ? "current-password" : "new-password"} className={fieldClass} {...register(name)} />
            {shown && <span className="text-red-500">{shown}</span>}
          </div>
        );
      })}
      <Button type="submit" className="self-start" loading={changePassword.isPending}>
        Update Password
      </Button>
    </form>
  );
}
