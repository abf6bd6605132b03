import type { CSSProperties, ReactNode } from "react";
import { clsx } from "clsx";
import { isOn, PROJECT_CSS, renderNode, slot, type NodeOverride, type Toggle } from "../../../../src/PlasmicComponents/plasmic/runtime";
import { QuilloLabel } from "./QuilloLabel";
import sty from "./PlasmicSignInSignUpForm.module.css";

export type SignInSignUpFormMode = "signIn" | "signUp" | "forgotPassword" | "approvalCode" | "resetPassword";
/** What the form leaves out: the magic-link offer, the reset line, or both. */
export type HidingSignupElements = "magicLink" | "socialLogins" | "both";

export interface PlasmicSignInSignUpFormProps {
  mode?: SignInSignUpFormMode;
  hidingSignupElements?: HidingSignupElements;
  hideLogo?: Toggle<"hideLogo">;
  /** Input slots; each defaults to a plain input with the mode's placeholder. */
  nameInput?: ReactNode;
  emailInput?: ReactNode;
  codeInput?: ReactNode;
  passwordInput?: ReactNode;
  confirmPasswordInput?: ReactNode;
  submitButton?: ReactNode;
  className?: string;
  style?: CSSProperties;
  root?: NodeOverride;
  logo?: NodeOverride;
  quilloLabel?: NodeOverride;
  passwordManagerNote?: NodeOverride;
  magicLinkButton?: NodeOverride;
  resetPasswordLine?: NodeOverride;
  resetPasswordLink?: NodeOverride;
  signUpLine?: NodeOverride;
  signUpLink?: NodeOverride;
  signInLine?: NodeOverride;
  signInLink?: NodeOverride;
  /** The sign-up layout's own confirmation box. */
  signUpConfirmPassword?: NodeOverride;
}

const input = (placeholder: string, type = "text") => <input type={type} placeholder={placeholder} />;

/** The account form of every mode: texts, input slots, the submit slot and the mode's links. */
export function PlasmicSignInSignUpForm(props: PlasmicSignInSignUpFormProps) {
  const mode = props.mode ?? "signIn";
  const hiding = props.hidingSignupElements;
  const offersMagicLink = hiding !== "magicLink" && hiding !== "both";
  const offersReset = hiding !== "socialLogins";
  const className = clsx(PROJECT_CSS, sty.root, props.className);

  return renderNode(
    "div",
    { className, style: props.style, "data-plasmic-root": "", "data-mode": mode },
    props.root,
    <>
      {!isOn("hideLogo", props.hideLogo) && renderNode("div", { className: sty.logo, role: "img", "aria-label": "Tessil" }, props.logo)}
      {renderNode(QuilloLabel, {}, props.quilloLabel)}
      {mode === "signIn" &&
        offersMagicLink &&
        renderNode(
          "p",
          { className: sty.note },
          props.passwordManagerNote,
          "Don’t like passwords? Maybe a password manager is what you need. But you can also...",
        )}
      {mode === "forgotPassword" && <p className={sty.note}>We will send you an email to reset your password</p>}
      {mode === "approvalCode" && (
        <p className={sty.note}>
          Before you can reset your password we need to prove its you 🛡️
          <br />
          You can either type in the code from the <strong>email you received</strong> 📧.
          <br />
          Or go back and login after you used the link in your email.
        </p>
      )}
      <div className={sty.inputs}>
        {mode === "signUp" && slot(props.nameInput, input("Name"))}
        {(mode === "signIn" || mode === "signUp" || mode === "forgotPassword") && slot(props.emailInput, input("Email address", "email"))}
        {mode === "approvalCode" && slot(props.codeInput, input("Code"))}
        {(mode === "signIn" || mode === "signUp" || mode === "resetPassword") && slot(props.passwordInput, input("Password", "password"))}
        {mode === "signUp" &&
          renderNode("input", { type: "password", placeholder: "confirm password", autoComplete: "new-password" }, props.signUpConfirmPassword)}
        {mode === "resetPassword" && slot(props.confirmPasswordInput, input("Confirm Password", "password"))}
        {slot(props.submitButton, <button type="submit">Sign in</button>)}
      </div>
      {mode === "signIn" &&
        offersMagicLink &&
        renderNode("button", { type: "button", className: sty.magicLink }, props.magicLinkButton, "Sign In via Magic Link 📨")}
      {mode === "signIn" && (
        <div className={sty.links}>
          {offersReset &&
            renderNode(
              "span",
              {},
              props.resetPasswordLine,
              <>
                And if you need to, you can{" "}
                {renderNode("button", { type: "button", className: sty.linkButton }, props.resetPasswordLink, "reset your password")}
              </>,
            )}
          {renderNode(
            "span",
            {},
            props.signUpLine,
            <>
              or if you haven’t already{" "}
              {renderNode("button", { type: "button", className: sty.linkButton }, props.signUpLink, "Sign Up")}
            </>,
          )}
        </div>
      )}
      {mode === "signUp" && (
        <div className={sty.links}>
          {renderNode(
            "span",
            {},
            props.signInLine,
            <>
              Already have an account?{" "}
              {renderNode("a", { className: sty.linkButton, href: "/desktop-entry?mode=signIn" }, props.signInLink, "Sign In")}
            </>,
          )}
        </div>
      )}
    </>,
  );
}
