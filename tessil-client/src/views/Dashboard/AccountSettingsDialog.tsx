import { Dialog, DialogContent, DialogTitle } from "../../ShadcnComponents/dialog";
import { accountViews } from "./accountViews";
import { useAccountViewItems } from "./accountViewItems";

/** The sidebar's account settings dialog; Escape or a click outside closes it. */
export function AccountSettingsDialog({ open, onOpenChange }: { open: boolean; onOpenChange: (open: boolean) => void }) {
  const viewItems = useAccountViewItems();
  const { AccountManagementComponent } = accountViews;
  return (
    <Dialog open={open} onOpenChange={onOpenChange}>
      <DialogContent
        data-testid="account-settings-dialog"
        aria-describedby={undefined}
        className="max-h-[80vh] max-w-[750px] border-none bg-[#1F1F1F] p-[20px] text-white outline-none"
      >
        <DialogTitle className="sr-only">Account management settings</DialogTitle>
        <AccountManagementComponent viewItems={viewItems} />
      </DialogContent>
    </Dialog>
  );
}
