/** Address helpers of link buttons: video links, YouTube links, the label's domain, the player address. */

/** YouTube watch and short links, Vimeo numeric paths, Dailymotion video paths: anywhere, any case. */
const VIDEO_ADDRESS = /youtube\.com\/watch\?v=|youtu\.be\/|vimeo\.com\/[0-9]|dailymotion\.com\/video\//i;

export function checkIfVideo(url: string | null | undefined): boolean {
  return !!url && VIDEO_ADDRESS.test(url);
}

const YOUTUBE_WATCH_HOSTS = new Set(["youtube.com", "www.youtube.com", "m.youtube.com"]);
const YOUTUBE_SHORT_HOST = "youtu.be";

/** A YouTube watch address with a video, or a short link with a path; false when it does not parse. */
export function isYoutubeUrl(url: string): boolean {
  let parsed: URL;
  try {
    parsed = new URL(url);
  } catch {
    return false;
  }
  if (YOUTUBE_WATCH_HOSTS.has(parsed.hostname)) return parsed.pathname === "/watch" && !!parsed.searchParams.get("v");
  return parsed.hostname === YOUTUBE_SHORT_HOST && parsed.pathname.length > 1;
}

const HAS_SCHEME = /^[a-z][a-z0-9+.-]*:\/\//i;

/** The host of an address that parses with one; undefined otherwise. */
function hostOf(text: string): string | undefined {
  const host = new URL(text).hostname;
  if (!host) throw new TypeError(`no host in ${text}`);
  return host;
}

/**
 * The host name of an address without its first "www.". An address without a scheme (paste
 * accepts "example.com") is read as an https address; one that still does not parse gives
 * "Invalid URL".
 */
export function extractDomainFromUrl(url: string): string {
  let error: unknown;
  for (const candidate of HAS_SCHEME.test(url) ? [url] : [url, `https://${url}`]) {
    try {
      return hostOf(candidate)!.replace("www.", "");
    } catch (failure) {
      error = failure;
    }
  }
  console.log("Invalid URL:", error);
  return "Invalid URL";
}

const WATCH = /youtube\.com\/watch\?v=/i;
const SHORT = /youtu\.be\//i;

/** The address the inline player plays: YouTube's embed address for YouTube links, else the address. */
export function getEmbedUrl(url: string): string {
  if (WATCH.test(url)) return url.replace(/watch\?v=/i, "embed/");
  const short = SHORT.exec(url);
  if (short) return `https://www.youtube.com/embed/${url.slice(short.index + short[0].length)}`;
  return url;
}
