import { AxiosError, AxiosHeaders, isAxiosError, type AxiosResponse } from "axios";

/**
 * A failed request as it may leave the client. An axios failure keeps its request configuration,
 * the request object and the answer's configuration, all of which hold the request's headers
 * (the bearer token, the refresh token) and body (a password); the copy keeps only what callers
 * read: the message, the code and the answer's status, status text and body. It is still an
 * axios failure, so callers that look at `response.status` see no difference.
 */
export function withoutRequest<T>(failure: T): T | AxiosError {
  if (!isAxiosError(failure)) return failure;
  const { response } = failure;
  const answer = response && ({ status: response.status, statusText: response.statusText, data: response.data, headers: new AxiosHeaders() } as AxiosResponse);
  const safe = new AxiosError(failure.message, failure.code, undefined, undefined, answer);
  safe.name = failure.name;
  if (failure.stack !== undefined) safe.stack = failure.stack;
  return safe;
}
