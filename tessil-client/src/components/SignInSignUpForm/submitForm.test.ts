import { describe, expect, it, vi } from "vitest";
import type { FormMode } from "./modes";
import { EMPTY_FORM, submitForm, type FormValues, type SubmitActions } from "./submitForm";

function fakeActions(fail?: Partial<Record<"login" | "forgotPassword" | "verifyResetCode" | "resetPassword", Error>>) {
  const request = (name: keyof NonNullable<typeof fail>) =>
    vi.fn(async () => {
      if (fail?.[name]) throw fail[name];
      return {};
    });
  return {
    login: request("login"),
    forgotPassword: request("forgotPassword"),
    verifyResetCode: request("verifyResetCode"),
    resetPassword: request("resetPassword"),
    setMode: vi.fn(),
    resetDone: vi.fn(),
    toastError: vi.fn(),
  } satisfies SubmitActions;
}

const sent = (actions: ReturnType<typeof fakeActions>) =>
  [actions.login, actions.forgotPassword, actions.verifyResetCode, actions.resetPassword].flatMap((fn) => fn.mock.calls);

const filled: FormValues = { name: "Ada", email: "ada@example.test", password: "secret one", code: "123456", confirmPassword: "secret one" };

describe("submitting with an input missing", () => {
  it.each<[FormMode, Partial<FormValues>, string]>([
    ["signIn", { email: "" }, "Please enter email and password."],
    ["signIn", { password: "" }, "Please enter email and password."],
    ["signUp", { email: "", name: "" }, "Please enter email and password."],
    ["signUp", { name: "" }, "Please enter your name."],
    ["signUp", { confirmPassword: "" }, "Both fields must match, please check passwords again."],
    ["signUp", { confirmPassword: "secret 0ne" }, "Both fields must match, please check passwords again."],
    ["forgotPassword", { email: "" }, "Please enter email."],
    ["approvalCode", { code: "" }, "Please enter code sent to your email."],
    ["resetPassword", { password: "" }, "Please enter your new password."],
    ["resetPassword", { confirmPassword: "" }, "Please re-enter your new password to confirm."],
    ["resetPassword", { confirmPassword: "secret 0ne" }, "Both fields must match, please check passwords again."],
  ])("%s with %o: %s, nothing sent, mode kept", async (mode, missing, message) => {
    const actions = fakeActions();
    await submitForm(mode, { ...filled, ...missing }, actions);
    expect(actions.toastError.mock.calls).toEqual([[message]]);
    expect(sent(actions)).toEqual([]);
    expect(actions.setMode).not.toHaveBeenCalled();
  });

  it("takes blank-only values as given and lets the service judge them", async () => {
    const actions = fakeActions();
    await submitForm("signIn", { ...EMPTY_FORM, email: " ", password: " " }, actions);
    expect(actions.login).toHaveBeenCalledWith({ email: " ", password: " " });
  });
});

describe("submitting a complete form", () => {
  it.each<[FormMode, string, unknown, FormMode | undefined]>([
    ["signIn", "login", { email: filled.email, password: filled.password }, undefined],
    ["signUp", "login", { name: "Ada", email: filled.email, password: filled.password }, undefined],
    ["forgotPassword", "forgotPassword", filled.email, "approvalCode"],
    ["approvalCode", "verifyResetCode", { email: filled.email, resetCode: "123456" }, "resetPassword"],
    ["resetPassword", "resetPassword", { email: filled.email, resetCode: "123456", newPassword: "secret one" }, "signIn"],
  ])("%s sends %s and moves on", async (mode, request, body, next) => {
    const actions = fakeActions();
    await submitForm(mode, filled, actions);
    expect(actions[request as "login"].mock.calls).toEqual([[body]]);
    expect(sent(actions)).toHaveLength(1);
    expect(actions.setMode.mock.calls).toEqual(next ? [[next]] : []);
    expect(actions.toastError).not.toHaveBeenCalled();
    expect(actions.resetDone).toHaveBeenCalledTimes(mode === "resetPassword" ? 1 : 0);
  });

  it.each<[FormMode, "login" | "verifyResetCode" | "resetPassword"]>([
    ["signIn", "login"],
    ["signUp", "login"],
    ["approvalCode", "verifyResetCode"],
    ["resetPassword", "resetPassword"],
  ])("a failed %s request shows the error's text and keeps the mode", async (mode, request) => {
    const actions = fakeActions({ [request]: new Error("The code is wrong or has expired") });
    await submitForm(mode, filled, actions);
    expect(actions.toastError.mock.calls).toEqual([["Error: The code is wrong or has expired"]]);
    expect(actions.setMode).not.toHaveBeenCalled();
    expect(actions.resetDone).not.toHaveBeenCalled();
  });

  it("leaves a failed reset request's toast to the request, which shows its own", async () => {
    const actions = fakeActions({ forgotPassword: new Error("Network Error") });
    await submitForm("forgotPassword", filled, actions);
    expect(actions.toastError).not.toHaveBeenCalled();
    expect(actions.setMode).not.toHaveBeenCalled();
  });
});
