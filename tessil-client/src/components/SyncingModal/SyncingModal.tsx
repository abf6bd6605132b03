import * as DialogPrimitive from "@radix-ui/react-dialog";
import { MapSyncingAnimation } from "../StartupFeedback/MapSyncingAnimation";
import "./SyncingModal.css";

export interface SyncingModalProps {
  isOpen?: boolean;
  handleClose?: () => void;
}

// The overlay stays until the pass ends: Escape and outside clicks do not close it.
const keepOpen = (event: Event) => event.preventDefault();

/** The modal layer shown while a map synchronises. */
export function SyncingModal({ isOpen = false, handleClose = () => {} }: SyncingModalProps) {
  return (
    <DialogPrimitive.Root open={isOpen} onOpenChange={(open) => !open && handleClose()}>
      <DialogPrimitive.Portal>
        <DialogPrimitive.Overlay className="syncing-modal-backdrop fixed inset-0 z-50 bg-black/50" />
        <DialogPrimitive.Content
          className="syncing-modal-panel fixed left-1/2 top-1/2 z-50 flex w-full max-w-[28rem] -translate-x-1/2 -translate-y-1/2 items-center justify-center bg-transparent"
          onEscapeKeyDown={keepOpen}
          onPointerDownOutside={keepOpen}
          onInteractOutside={keepOpen}
          aria-describedby={undefined}
          data-testid="syncing-modal"
        >
          <DialogPrimitive.Title className="sr-only">Ongoing Map Synchronization</DialogPrimitive.Title>
          <MapSyncingAnimation />
        </DialogPrimitive.Content>
      </DialogPrimitive.Portal>
    </DialogPrimitive.Root>
  );
}
