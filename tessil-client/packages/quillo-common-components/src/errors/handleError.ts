import { isAxiosError } from "axios";
import { withoutRequest } from "../http/withoutRequest";
import { logger } from "../log/redact";
import { AppError, type ErrorType } from "./AppError";

const UNEXPECTED = "An unexpected error occurred";

const BY_STATUS: Record<number, [string, ErrorType]> = {
  400: ["Invalid request", "VALIDATION_ERROR"],
  401: ["Authentication failed", "AUTHENTICATION_ERROR"],
  403: ["You do not have permission to perform this action", "AUTHORIZATION_ERROR"],
  404: ["Requested resource not found", "NOT_FOUND_ERROR"],
  422: ["Validation failed", "VALIDATION_ERROR"],
  429: ["Too many requests", "RATE_LIMIT_ERROR"],
  500: ["Internal server error", "API_ERROR"],
};

function bodyMessage(data: unknown): string | undefined {
  if (typeof data !== "object" || data === null || !("message" in data)) return undefined;
  const { message } = data as { message: unknown };
  return typeof message === "string" ? message : message === undefined || message === null ? undefined : String(message);
}

/** Turns any failure into an `AppError` (an `AppError` passes unchanged) and logs it. */
export function handleError(failure: unknown, context: string, metadata: Record<string, unknown> = {}): AppError {
  logger.error(`Error in ${context}:`, failure);
  if (failure instanceof AppError) return failure;
  const appError = convert(failure, context, metadata);
  logError(appError);
  return appError;
}

function convert(failure: unknown, context: string, metadata: Record<string, unknown>): AppError {
  const make = (message: string, errorType: ErrorType, statusCode: number | null = null) =>
    new AppError(message, { context, errorType, statusCode, metadata, originalError: withoutRequest(failure) });
  if (isAxiosError(failure)) {
    const status = failure.response?.status ?? null;
    const message = bodyMessage(failure.response?.data);
    if (message !== undefined) return make(message, "UNEXPECTED_ERROR", status);
    const [text, kind] = (status !== null && BY_STATUS[status]) || [UNEXPECTED, "UNEXPECTED_ERROR" as const];
    return make(text, kind, status);
  }
  if (failure instanceof Error) {
    return make(failure.message, failure.name === "TimeoutError" ? "TIMEOUT_ERROR" : "UNEXPECTED_ERROR");
  }
  return make(UNEXPECTED, "UNEXPECTED_ERROR");
}

export function logError(error: AppError): void {
  logger.error(`[${error.context}] ${error.name}: ${error.message}`);
  if (error.originalError !== null && error.originalError !== undefined) logger.error("Original error:", error.originalError);
}
