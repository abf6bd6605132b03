import { useAuth } from "../auth/AuthProvider";
import { AvatarUpdate } from "./AvatarUpdate";
import { Button, fieldClass } from "./kit";

/**
 * The profile: picture, name and e-mail. Name and e-mail cannot be changed here yet, so the
 * fields are read-only and "Save changes" is not offered as working.
 */
export function Profile() {
  const { account } = useAuth();
  return (
    <div className="flex flex-col gap-4">
      <h3 className="text-[1.5rem] font-bold">Profile</h3>
      <AvatarUpdate />
      {account && (
        <form className="flex flex-col gap-3" onSubmit={(event) => event.preventDefault()}>
          <label className="flex flex-col gap-1 text-sm">
            Name
            <input name="name" type="text" className={fieldClass} value={account.name ?? ""} readOnly />
          </label>
          <label className="flex flex-col gap-1 text-sm">
            Email
            <input name="email" type="email" className={fieldClass} value={account.email ?? ""} readOnly />
          </label>
          <Button type="submit" className="self-start" disabled>
            Save changes
          </Button>
        </form>
      )}
    </div>
  );
}
