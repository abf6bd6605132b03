// The program's primitive controls, shared by the account kit's screens.
export { Button } from "../../../../src/ShadcnComponents/button";
export { Switch } from "../../../../src/ShadcnComponents/switch";
export { Dialog, DialogClose, DialogOverlay, DialogPortal, DialogTitle } from "../../../../src/ShadcnComponents/dialog";
export { DropdownMenu, DropdownMenuContent, DropdownMenuItem, DropdownMenuTrigger } from "../../../../src/ShadcnComponents/dropdown-menu";
export { cn } from "../../../../src/lib/utils";

/** The text field of the account screens. */
export const fieldClass =
  "flex h-10 w-full rounded-md border border-[#3a3a3a] bg-transparent px-3 py-2 text-sm text-white placeholder:text-neutral-500 read-only:opacity-70 focus-visible:outline-none focus-visible:ring-2 focus-visible:ring-[#b9b9ba]";
