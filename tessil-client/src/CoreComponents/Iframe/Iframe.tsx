/**
 * An embedded page: an object element over a grain background. When the page cannot be shown
 * (it refuses to be framed, or the address is not an http or https address) the fallback text
 * shows, with a link to the address only when it may be opened.
 */
import type { MouseEvent } from "react";
import { openExternalAddress } from "../../components/links/openInDefaultBrowser";
import { isEmbeddableAddress } from "../../utils/helpers/URLsHelper";

export const IFRAME_FALLBACK_TEXT = "This site does not allow access on iFrames (within other websites)";
export const IFRAME_SHADOW = "2px 2px 8px 3px rgba(255, 255, 255, 0.1)";

export interface IFrameProps {
  /** The address to embed; anything but an absolute http(s) address is never embedded. */
  link: string | undefined;
  title: string;
}

function Fallback({ link }: { link?: string }) {
  const open = (event: MouseEvent<HTMLAnchorElement>) => {
    event.preventDefault();
    event.stopPropagation();
    if (link) openExternalAddress(link);
  };
  return (
    <div className="flex h-full w-full flex-col items-center justify-center gap-2 text-center text-white" data-testid="iframe-fallback">
      <p>{IFRAME_FALLBACK_TEXT}</p>
      {link && (
        <a href={link} target="_blank" rel="noopener noreferrer" onClick={open} className="underline">
          {link}
        </a>
      )}
    </div>
  );
}

export function IFrame({ link, title }: IFrameProps) {
  const embeddable = isEmbeddableAddress(link);
  return (
    <div
      data-testid="preview-iframe"
      style={{
        width: "inherit",
        height: "inherit",
        backgroundImage: "url(/images/grain-bg-9x.png)",
        backgroundSize: "cover",
        backgroundRepeat: "repeat",
        boxShadow: IFRAME_SHADOW,
      }}
    >
      {embeddable ? (
        <object data={link} title={title} style={{ width: "inherit", height: "inherit" }}>
          <Fallback link={link} />
        </object>
      ) : (
        <Fallback />
      )}
    </div>
  );
}

export default IFrame;
