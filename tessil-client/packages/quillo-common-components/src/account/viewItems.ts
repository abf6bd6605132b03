import type { ComponentType } from "react";
import { ShieldHalf, Ticket, User } from "lucide-react";
import { AccountSection, SecuritySection, SubscriptionSection } from "./sections";

/** One entry of the account settings' navigation. */
export interface ViewItem {
  /** The name shown, and the item's key; a general view's name is also its section's element id. */
  view: string;
  icon: ComponentType<{ className?: string; "aria-hidden"?: boolean }>;
  component: ComponentType;
  /** The three sections of the scrolling "main" column; other views show alone. */
  isGeneral?: boolean;
}

export const generalItems: readonly ViewItem[] = [
  { view: "account", icon: User, component: AccountSection, isGeneral: true },
  { view: "security", icon: ShieldHalf, component: SecuritySection, isGeneral: true },
  { view: "subscription", icon: Ticket, component: SubscriptionSection, isGeneral: true },
];

/** The general view that the "main" column's scroll offset shows. */
export function generalViewAt(scrollTop: number): string {
  if (scrollTop > 1100) return "subscription";
  if (scrollTop > 500) return "security";
  return "account";
}
