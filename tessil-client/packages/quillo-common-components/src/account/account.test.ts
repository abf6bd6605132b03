import { describe, expect, it } from "vitest";
import { initials } from "./initials";
import { passwordChangeSchema } from "./UpdatePassword";
import { generalViewAt } from "./viewItems";

describe("initials", () => {
  it.each([
    ["Grace Brewster Hopper", "GB"],
    [" Alan  Turing", "AT"],
    ["Plato", "P"],
    ["ada", "a"],
    ["   ", ""],
    ["", ""],
    [undefined, ""],
    [null, ""],
    ["😀 Smile", "😀S"],
    ["X", "X"],
  ])("%j → %j", (name, expected) => expect(initials(name)).toBe(expected));
});

describe("the password change's rules", () => {
  const valid = { currentPassword: "old one", newPassword: "new password", confirmPassword: "new password" };
  /** The first message of each failing field, as the form shows it. */
  const messages = (values: Record<string, string>) => {
    const result = passwordChangeSchema.safeParse(values);
    if (result.success) return {};
    const first: Record<string, string> = {};
    for (const issue of result.error.issues) first[String(issue.path[0])] ??= issue.message;
    return first;
  };

  it.each([
    ["a valid form", {}, {}],
    ["an empty old password", { currentPassword: "" }, { currentPassword: "Old password is required" }],
    ["a 7-character new password", { newPassword: "1234567", confirmPassword: "1234567" }, { newPassword: "Password must be at least 8 characters" }],
    ["an empty new password", { newPassword: "", confirmPassword: "" }, { newPassword: "New password is required", confirmPassword: "Please confirm your new password" }],
    ["a different retype", { confirmPassword: "new passwore" }, { confirmPassword: "Passwords must match" }],
    ["an empty retype", { confirmPassword: "" }, { confirmPassword: "Please confirm your new password" }],
  ])("%s", (_case, change, expected) => expect(messages({ ...valid, ...change })).toEqual(expected));
});

describe("the highlight that follows the main column's scroll offset", () => {
  it.each([
    [0, "account"],
    [500, "account"],
    [501, "security"],
    [600, "security"],
    [1100, "security"],
    [1200, "subscription"],
  ])("%i px → %s", (offset, view) => expect(generalViewAt(offset)).toBe(view));
});
