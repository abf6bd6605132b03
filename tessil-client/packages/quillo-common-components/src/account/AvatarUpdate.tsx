import { Camera } from "lucide-react";
import { useEffect, useRef, useState, type ChangeEvent } from "react";
import { wasNotSent } from "../errors/AppError";
import { logger } from "../log/redact";
import { AvatarIcon } from "./AvatarIcon";
import { useUpdateAvatar } from "./accountRequests";

/**
 * The profile picture changer: the chosen image shows at once and is uploaded; a refused upload
 * drops it so the stored picture shows again. One that was never sent (offline, session ended)
 * stays shown.
 */
export function AvatarUpdate() {
  const input = useRef<HTMLInputElement>(null);
  const [localPicture, setLocalPicture] = useState<string>();
  const upload = useUpdateAvatar();

  // The local address lives as long as it is shown.
  useEffect(() => () => {
    if (localPicture) URL.revokeObjectURL(localPicture);
  }, [localPicture]);

  const choose = (event: ChangeEvent<HTMLInputElement>) => {
    const file = event.target.files?.[0];
    // Choosing the same file again must fire again.
    event.target.value = "";
    if (!file) return;
    const picture = URL.createObjectURL(file);
    setLocalPicture(picture);
    const form = new FormData();
    form.append("file", file);
    upload.mutate(form, {
      onError: (error) => {
        if (wasNotSent(error)) return;
        logger.warn("Profile picture upload failed:", error);
        setLocalPicture((shown) => (shown === picture ? undefined : shown));
      },
    });
  };

  return (
    <div className="flex items-center justify-center gap-3">
      <span className="text-xs text-white">Update Profile Picture</span>
      <button
        type="button"
        aria-label="Update Profile Picture"
        className="group relative rounded-full"
        onClick={() => input.current?.click()}
      >
        <AvatarIcon width={30} icon={localPicture} />
        <span className="absolute inset-0 flex items-center justify-center rounded-full bg-[rgb(0_0_0/0.5)] transition-colors group-hover:bg-[rgb(0_0_0)]">
          <Camera size={48} className="text-white opacity-0 transition-opacity group-hover:opacity-100" aria-hidden />
        </span>
      </button>
      <input ref={input} type="file" accept="image/*" hidden data-testid="avatar-file" onChange={choose} />
    </div>
  );
}
