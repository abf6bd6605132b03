/** The text a failed magic-link request shows: the first present of the body's, the answer's and the error's message, else the error's text. */
export function magicLinkError(error: unknown): string {
  const failure = error as { response?: { data?: { message?: unknown }; message?: unknown; statusText?: unknown }; message?: unknown } | null;
  const candidates = [failure?.response?.data?.message, failure?.response?.message, failure?.response?.statusText, failure?.message];
  const found = candidates.find((text): text is string => typeof text === "string" && text !== "");
  return found ?? String(error);
}
