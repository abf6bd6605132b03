import * as DialogPrimitive from "@radix-ui/react-dialog";
import { LogOut, Settings } from "lucide-react";
import { useState } from "react";
import { useAuth } from "../auth/AuthProvider";
import { logger } from "../log/redact";
import { logout } from "../session/logout";
import { AccountManagementComponent } from "./AccountManagementComponent";
import { AvatarIcon } from "./AvatarIcon";
import { Dialog, DialogClose, DialogOverlay, DialogPortal, DialogTitle, DropdownMenu, DropdownMenuContent, DropdownMenuItem, DropdownMenuTrigger } from "./kit";
import type { ViewItem } from "./viewItems";

const itemClass =
  "cursor-pointer gap-2 rounded-[6px] px-2 py-2 text-base text-white transition-colors duration-300 hover:bg-[#b9b9ba] hover:text-[#020818] data-[highlighted]:bg-[#b9b9ba] data-[highlighted]:text-[#020818]";

/** The account dialog: the settings content over a half-black layer; closing it drops its state. */
export function AccountDialog({ open, onOpenChange, viewItems }: { open: boolean; onOpenChange: (open: boolean) => void; viewItems: readonly ViewItem[] }) {
  return (
    <Dialog open={open} onOpenChange={onOpenChange}>
      <DialogPortal>
        <DialogOverlay className="bg-[rgb(0_0_0/0.5)]" />
        <DialogPrimitive.Content
          aria-describedby={undefined}
          data-testid="account-dialog"
          className="fixed left-1/2 top-1/2 z-50 h-[500px] max-h-[500px] w-full max-w-[48rem] -translate-x-1/2 -translate-y-1/2 overflow-hidden rounded-[6px] bg-[#1F1F1F] p-6 text-white shadow-lg"
        >
          <DialogTitle className="sr-only">Manage Account</DialogTitle>
          <AccountManagementComponent viewItems={viewItems} />
          <DialogClose aria-label="Close" className="absolute right-4 top-4 text-xl leading-none text-white opacity-70 hover:opacity-100">
            ×
          </DialogClose>
        </DialogPrimitive.Content>
      </DialogPortal>
    </Dialog>
  );
}

/** The avatar in the dashboard header: who is signed in, the account dialog and sign-out. */
export function AvatarMenu({ viewItems = [] }: { viewItems?: readonly ViewItem[] }) {
  const { account } = useAuth();
  const [dialogOpen, setDialogOpen] = useState(false);
  return (
    <>
      <DropdownMenu>
        <DropdownMenuTrigger aria-label="Account menu" className="rounded-full outline-none focus-visible:ring-2 focus-visible:ring-[#b9b9ba]">
          <AvatarIcon width={10} />
        </DropdownMenuTrigger>
        <DropdownMenuContent
          align="end"
          data-testid="avatar-menu"
          className="flex min-w-[250px] flex-col gap-2 rounded-[6px] border-none bg-[#1F1F1F] p-2 text-white"
        >
          <div className="flex items-center gap-3 px-1">
            <AvatarIcon width={10} />
            <div className="flex min-w-0 flex-col">
              <span className="truncate text-[1.125rem] font-bold">{account?.name}</span>
              <span className="truncate text-[0.875rem] font-semibold">{account?.email}</span>
            </div>
          </div>
          <DropdownMenuItem className={itemClass} onSelect={() => setDialogOpen(true)}>
            <Settings className="h-4 w-4" aria-hidden />
            Manage Account
          </DropdownMenuItem>
          <DropdownMenuItem className={itemClass} onSelect={() => void logout().catch((error: unknown) => logger.error("Sign-out failed:", error))}>
            <LogOut className="h-4 w-4" aria-hidden />
            Sign out
          </DropdownMenuItem>
        </DropdownMenuContent>
      </DropdownMenu>
      <AccountDialog open={dialogOpen} onOpenChange={setDialogOpen} viewItems={viewItems} />
    </>
  );
}
