import { apiClient } from "quillo-common-components";

export const UPLOAD_FAILED = "error";

export interface UploadArgs {
  ImageBase64: string;
  /** The image this one replaces; the service removes it. */
  oldUrl?: string;
}

/**
 * Uploads a picture and answers its address, no address when the service gave none, or
 * "error". It never throws: thumbnails and template images treat a failure as a value.
 */
export async function uploadUrl({ ImageBase64, oldUrl }: UploadArgs): Promise<string | undefined> {
  const query = oldUrl ? `?old_url=${encodeURIComponent(oldUrl)}` : "";
  try {
    const answer = await apiClient.post<{ urls?: unknown }>(`/api/uploadBlobs${query}`, { base64Data: ImageBase64 });
    const urls = answer.data?.urls;
    if (!Array.isArray(urls)) return UPLOAD_FAILED;
    if (urls.length === 0) return undefined;
    return typeof urls[0] === "string" ? urls[0] : UPLOAD_FAILED;
  } catch {
    return UPLOAD_FAILED;
  }
}
