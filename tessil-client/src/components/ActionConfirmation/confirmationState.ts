import type { ButtonProps } from "../../ShadcnComponents/button";

export type ActionButtonVariant = NonNullable<ButtonProps["variant"]>;
export type ConfirmedAction = () => unknown;

/** What the confirmation dialog shows and runs. */
export interface ConfirmationState {
  isOpen: boolean;
  title: string;
  message: string;
  onConfirm: ConfirmedAction | null;
  actionLabel: string;
  actionButtonVariant: ActionButtonVariant;
}

export const DEFAULT_TITLE = "Continue this action?";
export const DEFAULT_MESSAGE = "Proceed to perform this action";

export const CLOSED: ConfirmationState = {
  isOpen: false,
  title: "",
  message: "",
  onConfirm: null,
  actionLabel: "Delete",
  actionButtonVariant: "destructive",
};

/** The dialog opened, or its content replaced when it is open already. */
export function opened(
  title: string,
  message: string,
  onConfirm: ConfirmedAction | null | undefined,
  actionLabel?: string,
  actionButtonVariant?: ActionButtonVariant,
): ConfirmationState {
  return {
    isOpen: true,
    title,
    message,
    onConfirm: onConfirm ?? null,
    actionLabel: actionLabel || CLOSED.actionLabel,
    actionButtonVariant: actionButtonVariant ?? CLOSED.actionButtonVariant,
  };
}

/** The texts shown: an empty title or message gives the general question. */
export function shownTexts(state: ConfirmationState): { title: string; message: string } {
  return { title: state.title || DEFAULT_TITLE, message: state.message || DEFAULT_MESSAGE };
}
