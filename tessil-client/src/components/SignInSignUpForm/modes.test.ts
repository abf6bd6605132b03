import { describe, expect, it } from "vitest";
import { formMode, hidingSignupElements } from "./modes";

describe("formMode", () => {
  it.each([
    ["signIn", "signIn"],
    ["SIGNIN", "signIn"],
    ["signup", "signUp"],
    ["FORGOTPASSWORD", "forgotPassword"],
    ["approvalCode", "approvalCode"],
    ["resetpassword", "resetPassword"],
    ["bogus", "signIn"],
    ["", "signIn"],
    ["<b>signUp</b>", "signIn"],
    [null, "signIn"],
    [undefined, "signIn"],
  ])("%j is %s", (value, mode) => {
    expect(formMode(value)).toBe(mode);
  });
});

describe("hidingSignupElements", () => {
  it.each([
    [true, true, undefined],
    [true, false, "magicLink"],
    [false, true, "socialLogins"],
    [false, false, "both"],
  ])("socialAuth %s, enableMagicLinks %s: %s", (socialAuth, magicLinks, hiding) => {
    expect(hidingSignupElements(socialAuth, magicLinks)).toBe(hiding);
  });
});
