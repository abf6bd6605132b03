import { Switch } from "./kit";

/**
 * Two-factor sign-in is not offered yet: the switch is shown off and disabled, so nothing
 * suggests that it protects the account.
 */
export function MFA() {
  return (
    <div className="mt-6 flex flex-col gap-2">
      <h3 className="text-[1.5rem] font-bold">2FA Authentication</h3>
      <label className="flex items-center gap-3 text-sm">
        <Switch checked={false} disabled aria-label="Toggle two factor authentication" />
        Toggle two factor authentication
      </label>
    </div>
  );
}
