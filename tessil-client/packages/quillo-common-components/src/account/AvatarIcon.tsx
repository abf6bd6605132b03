import { useState } from "react";
import { useAuth } from "../auth/AuthProvider";
import { initials } from "./initials";

export interface AvatarIconProps {
  /** The size unit: the circle is 4 × width pixels across. */
  width: number;
  /** A picture shown instead of the account's own. */
  icon?: string;
}

/** The signed-in account's round picture, or its initials when there is none or it fails to load. */
export function AvatarIcon({ width, icon }: AvatarIconProps) {
  const { account } = useAuth();
  const picture = icon ?? account?.avatar ?? undefined;
  // The address that failed to load; a new address is tried again.
  const [failed, setFailed] = useState<string>();
  const size = 4 * width;
  const showPicture = Boolean(picture) && picture !== failed;
  return (
    <span
      data-testid="avatar"
      className="inline-flex shrink-0 select-none items-center justify-center overflow-hidden"
      // Inline, so that the style resets of the generated designs it sits in cannot undo its looks.
      style={{ width: size, height: size, fontSize: (width * 16) / 12, borderRadius: "50%", backgroundColor: "#1E1E1E", color: "#ffffff" }}
    >
      {showPicture ? (
        <img src={picture} alt={account?.name ?? ""} className="h-full w-full object-cover" draggable={false} onError={() => setFailed(picture)} />
      ) : (
        <span aria-hidden>{initials(account?.name)}</span>
      )}
    </span>
  );
}
