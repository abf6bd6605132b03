import { isAxiosError } from "axios";
import { AppError } from "quillo-common-components";

/**
 * Whether a failed request was answered by the service with an error status (it refused the
 * request), as opposed to failing without an answer: offline, stopped before sending, or lost
 * on the network.
 */
export function refusedByService(error: unknown): boolean {
  if (error instanceof AppError) return typeof error.statusCode === "number" && error.statusCode > 0;
  return isAxiosError(error) && error.response !== undefined;
}
