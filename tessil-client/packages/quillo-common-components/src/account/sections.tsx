import { MFA } from "./MFA";
import { Profile } from "./Profile";
import { SectionHeading } from "./SectionHeading";
import { UpdatePassword } from "./UpdatePassword";

export function AccountSection() {
  return (
    <>
      <SectionHeading title="Account" description="Manage your account information" />
      <Profile />
    </>
  );
}

export function SecuritySection() {
  return (
    <>
      <SectionHeading title="Security" description="Manage your account security" />
      <UpdatePassword />
      <MFA />
    </>
  );
}

export const SUBSCRIPTION_NOTE =
  "Tessil is free in it’s current stage of development. We only want to be payed with love. But keep in mind that we plan to introduce a subscription fee once the app is ready for it.";

export function SubscriptionSection() {
  return (
    <>
      <SectionHeading title="Subscription" />
      <p className="text-neutral-400">{SUBSCRIPTION_NOTE}</p>
    </>
  );
}
