/**
 * Address functions of previews and the command input: completing a typed address into an
 * absolute one, and turning YouTube watch and short links into embed links and back.
 */
import { toast } from "sonner";

const YOUTUBE_DOMAIN = "youtube.com";
const YOUTUBE_SHORT_DOMAIN = "youtu.be";
const YOUTUBE_WEB_HOST = "https://www.youtube.com";
const YOUTUBE_EMBED_MARK = `${YOUTUBE_DOMAIN}/embed/`;

export const INVALID_URL_MESSAGE = "Please provide a valid url";
export const NOT_YOUTUBE_MESSAGE = "Please provide a youtube video link";
export const NOT_EMBED_MESSAGE = "Please provide a YouTube embed link";

/** The typed text with a scheme in front: "//x" takes HTTPS, "/x" the base, a bare host HTTPS. */
function withScheme(url: string, baseUrl?: string): string {
  if (url.startsWith("//")) return `https:${url}`;
  if (url.startsWith("/") && baseUrl) return `${baseUrl}${url}`;
  if (!url.startsWith("http://") && !url.startsWith("https://")) return `https://${url}`;
  return url;
}

/**
 * The typed address as a normalised absolute address, or nothing when it does not parse (after
 * the toast "Please provide a valid url"), so that callers can refuse to store it.
 */
export function parseTypedURL(url: string, baseUrl?: string): string | undefined {
  try {
    return new URL(withScheme(url, baseUrl)).href;
  } catch (error) {
    toast.info(INVALID_URL_MESSAGE);
    console.error("Failed to parse URL:", error);
    return undefined;
  }
}

/** The typed address, normalised; when it does not parse, the prefixed text as it stands. */
export function normalizeURL(url: string, baseUrl?: string): string {
  return parseTypedURL(url, baseUrl) ?? withScheme(url, baseUrl);
}

/** Up to the first of the given characters, or all of it. */
function upTo(text: string, stops: string): string {
  const end = [...stops].map((stop) => text.indexOf(stop)).filter((at) => at >= 0);
  return end.length ? text.slice(0, Math.min(...end)) : text;
}

/** The video identifier of a watch or short link, in the case it was typed; "" when there is none. */
function youtubeVideoId(link: string): string {
  const short = link.indexOf(`${YOUTUBE_SHORT_DOMAIN}/`);
  if (short >= 0) return upTo(link.slice(short + YOUTUBE_SHORT_DOMAIN.length + 1), "?#");
  const parameter = /[?&]v=([^&#]*)/.exec(link);
  return parameter?.[1] ?? "";
}

/**
 * YouTube's embed address of a watch or short link; an embed link is returned as it stands.
 * A link that is no YouTube link, or names no video, gives nothing after the toast
 * "Please provide a youtube video link".
 */
export function constructYoutubeEmbedLink(link: string): string | undefined {
  if (link.includes(YOUTUBE_EMBED_MARK)) return link;
  const id = link.includes(YOUTUBE_DOMAIN) || link.includes(YOUTUBE_SHORT_DOMAIN) ? youtubeVideoId(link) : "";
  if (!id) {
    toast.info(NOT_YOUTUBE_MESSAGE);
    return undefined;
  }
  return `${YOUTUBE_WEB_HOST}/embed/${id}`;
}

/** The watch address of an embed link; any other link is returned unchanged after a toast. */
export function reversetoYoutubeLink(link: string): string {
  const at = link.indexOf(YOUTUBE_EMBED_MARK);
  if (at < 0) {
    toast.info(NOT_EMBED_MESSAGE);
    return link;
  }
  const id = upTo(link.slice(at + YOUTUBE_EMBED_MARK.length), "?#");
  return `${YOUTUBE_WEB_HOST}/watch?v=${id}`;
}

/** Whether an address is on YouTube's web host (the form the title edit and the open control convert). */
export const isOnYoutubeWebHost = (link: string): boolean => link.includes("www.youtube.com");

/** Whether a stored address may be embedded: only absolute http and https addresses. */
export function isEmbeddableAddress(link: string | undefined): link is string {
  if (!link) return false;
  try {
    const { protocol } = new URL(link);
    return protocol === "http:" || protocol === "https:";
  } catch {
    return false;
  }
}
