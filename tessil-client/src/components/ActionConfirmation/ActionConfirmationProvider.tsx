import { createContext, useCallback, useContext, useMemo, useRef, useState, type ReactNode } from "react";
import { OverlayMenuWrapper } from "../../CoreComponents/Overlays/OverlayMenuWrapper";
import { overlayMenuWrapperProps } from "../../CoreComponents/Overlays/overlayMenuWrapperProps";
import { Button } from "../../ShadcnComponents/button";
import { CLOSED, opened, shownTexts, type ActionButtonVariant, type ConfirmationState, type ConfirmedAction } from "./confirmationState";

export interface ActionConfirmation {
  openModal: (title: string, message: string, onConfirm?: ConfirmedAction | null, actionLabel?: string, actionButtonVariant?: ActionButtonVariant) => void;
  closeModal: () => void;
  isLoading: boolean;
}

const ActionConfirmationContext = createContext<ActionConfirmation | null>(null);

/** A confirmation dialog any screen can ask for before it runs an action. */
export function ActionConfirmationProvider({ children }: { children?: ReactNode }) {
  const [state, setState] = useState<ConfirmationState>(CLOSED);
  const [isLoading, setLoading] = useState(false);
  // Each opening gets a number, so an action that ends after the dialog was reopened with other
  // content does not close the newer one.
  const opening = useRef(0);

  const openModal = useCallback<ActionConfirmation["openModal"]>((...args) => {
    opening.current += 1;
    setState(opened(...args));
  }, []);
  const closeModal = useCallback(() => {
    opening.current += 1;
    setState(CLOSED);
  }, []);

  const confirm = async () => {
    const action = state.onConfirm;
    if (!action) return;
    const mine = opening.current;
    setLoading(true);
    try {
      await action();
    } catch {
      // The action reports its own failure; the dialog closes all the same.
    } finally {
      setLoading(false);
      if (opening.current === mine) closeModal();
    }
  };

  const value = useMemo(() => ({ openModal, closeModal, isLoading }), [openModal, closeModal, isLoading]);
  const { title, message } = shownTexts(state);
  return (
    <ActionConfirmationContext.Provider value={value}>
      {children}
      {state.isOpen && (
        <OverlayMenuWrapper {...overlayMenuWrapperProps} backdropDarkening={0.95} width={0.65} fitContentHeight closeModal={closeModal}>
          <div className="flex flex-col gap-4 text-white" data-testid="action-confirmation">
            <h2 className="text-xl font-semibold">{title}</h2>
            <p className="text-sm text-white/80">{message}</p>
            <div className="flex gap-3">
              <Button className="flex-1" variant={state.actionButtonVariant} loading={isLoading} onClick={() => void confirm()}>
                {state.actionLabel}
              </Button>
              <Button className="flex-1" variant="outline" onClick={closeModal}>
                Cancel
              </Button>
            </div>
          </div>
        </OverlayMenuWrapper>
      )}
    </ActionConfirmationContext.Provider>
  );
}

export function useActionConfirmation(): ActionConfirmation {
  const confirmation = useContext(ActionConfirmationContext);
  if (!confirmation) throw new Error("useActionConfirmation must be used within a ActionConfirmationProvider");
  return confirmation;
}
