// @vitest-environment happy-dom
import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { NuqsTestingAdapter } from "nuqs/adapters/testing";
import { AuthProvider } from "quillo-common-components";
import { MemoryRouter } from "react-router";
import { afterEach, describe, expect, it, vi } from "vitest";
import { DesktopEntryPage } from "./DesktopEntryPage";

const flags = vi.hoisted(() => ({ socialAuth: true, enableMagicLinks: true }));
vi.mock("../../utils/featureFlags/featureFlags", () => ({ useFlag: (name: keyof typeof flags) => flags[name] }));

afterEach(() => {
  cleanup();
  flags.socialAuth = flags.enableMagicLinks = true;
});

function renderEntry(search: string) {
  const urlUpdates: string[] = [];
  const view = render(
    <MemoryRouter initialEntries={[`/desktop-entry${search}`]}>
      <NuqsTestingAdapter searchParams={search} onUrlUpdate={(event) => urlUpdates.push(event.queryString)} hasMemory>
        <QueryClientProvider client={new QueryClient()}>
          <AuthProvider>
            <DesktopEntryPage />
          </AuthProvider>
        </QueryClientProvider>
      </NuqsTestingAdapter>
    </MemoryRouter>,
  );
  return { ...view, urlUpdates };
}

/** What the form shows: its inputs (masked ones marked), its controls and its whole text. */
function shown(container: HTMLElement) {
  const form = container.querySelector("form")!;
  return {
    inputs: [...form.querySelectorAll("input")].map((input) => `${input.placeholder}${input.type === "password" ? " •" : ""}`),
    controls: [...form.querySelectorAll("button, a")].map((control) => control.textContent),
    text: form.textContent ?? "",
  };
}

const NOTE = "Don’t like passwords? Maybe a password manager is what you need. But you can also...";
const RESET_LINE = "And if you need to, you can reset your password";
const SIGN_UP_LINE = "or if you haven’t already Sign Up";
const SIGN_IN_LINE = "Already have an account? Sign In";
const FORGOT = "We will send you an email to reset your password";
const APPROVAL_1 = "Before you can reset your password we need to prove its you 🛡️";
const APPROVAL_2 = "You can either type in the code from the email you received 📧.";
const APPROVAL_3 = "Or go back and login after you used the link in your email.";
const ALL_TEXTS = [NOTE, RESET_LINE, SIGN_UP_LINE, SIGN_IN_LINE, FORGOT, APPROVAL_1, APPROVAL_2, APPROVAL_3];

const SIGN_IN = {
  inputs: ["Email address", "Password •"],
  controls: ["Sign in", "Sign In via Magic Link 📨", "reset your password", "Sign Up"],
  texts: [NOTE, RESET_LINE, SIGN_UP_LINE],
};

describe("the entry form by mode", () => {
  it.each([
    ["?mode=signIn", SIGN_IN],
    ["?mode=SIGNIN", SIGN_IN],
    ["?mode=bogus", SIGN_IN],
    ["", SIGN_IN],
    ["?mode=%3Cb%3EsignUp%3C%2Fb%3E", SIGN_IN],
    ["?mode=signUp", { inputs: ["Name", "Email address", "Password •", "confirm password •"], controls: ["Sign in", "Sign In"], texts: [SIGN_IN_LINE] }],
    ["?mode=forgotPassword", { inputs: ["Email address"], controls: ["Sign in"], texts: [FORGOT] }],
    ["?mode=approvalCode", { inputs: ["Code"], controls: ["Sign in"], texts: [APPROVAL_1, APPROVAL_2, APPROVAL_3] }],
    ["?mode=resetPassword", { inputs: ["Password •", "Confirm Password •"], controls: ["Sign in"], texts: [] }],
  ])("%j", (search, expected) => {
    const { container } = renderEntry(search);
    const { inputs, controls, text } = shown(container);
    const flat = text.replace(/\s+/g, " ");
    expect({ inputs, controls }).toEqual({ inputs: expected.inputs, controls: expected.controls });
    expect(ALL_TEXTS.filter((line) => flat.includes(line))).toEqual(expected.texts);
    // The brand label tops every mode.
    expect(screen.getByText("Sign in with your")).toBeTruthy();
    expect(["Quil", "lo", "account"].every((part) => screen.getByText(part))).toBe(true);
  });

  it("marks the sign-up line's link for a full load of sign-in and the approval code's words in bold", () => {
    const signUp = renderEntry("?mode=signUp");
    expect(screen.getByText("Sign In").getAttribute("href")).toBe("/desktop-entry?mode=signIn");
    signUp.unmount();
    renderEntry("?mode=approvalCode");
    expect(screen.getByText("email you received").tagName).toBe("STRONG");
  });
});

describe("the flags", () => {
  it.each([
    [true, true, { note: true, magicLink: true, reset: true }],
    [true, false, { note: false, magicLink: false, reset: true }],
    [false, true, { note: true, magicLink: true, reset: false }],
    [false, false, { note: false, magicLink: false, reset: true }],
  ])("socialAuth %s, enableMagicLinks %s", (socialAuth, enableMagicLinks, expected) => {
    flags.socialAuth = socialAuth;
    flags.enableMagicLinks = enableMagicLinks;
    const { text } = shown(renderEntry("").container);
    const flat = text.replace(/\s+/g, " ");
    expect({ note: flat.includes(NOTE), magicLink: flat.includes("Sign In via Magic Link 📨"), reset: flat.includes(RESET_LINE) }).toEqual(expected);
  });
});

describe("address values", () => {
  it("fills the e-mail and code boxes from the address and keeps form values across modes", async () => {
    const { container } = renderEntry("?mode=approvalCode&email=ada%40example.test&code=%3Cscript%3E1%3C%2Fscript%3E");
    expect(screen.getByPlaceholderText<HTMLInputElement>("Code").value).toBe("<script>1</script>");
    expect(container.querySelector("script")).toBeNull();
    cleanup();

    renderEntry("?email=ada%40example.test");
    fireEvent.change(screen.getByPlaceholderText("Password"), { target: { value: "typed" } });
    await act(async () => fireEvent.click(screen.getByText("reset your password")));
    expect(screen.getByPlaceholderText<HTMLInputElement>("Email address").value).toBe("ada@example.test");
  });

  it("writes the e-mail into the address and switches to the reset without a load", async () => {
    const { urlUpdates } = renderEntry("?mode=signIn");
    fireEvent.change(screen.getByPlaceholderText("Email address"), { target: { value: "ada@example.test" } });
    await act(async () => fireEvent.click(screen.getByText("reset your password")));
    await vi.waitFor(() => expect(urlUpdates.at(-1)).toBe("?mode=forgotPassword&email=ada@example.test"));
    expect(screen.getByText("We will send you an email to reset your password")).toBeTruthy();
  });
});
