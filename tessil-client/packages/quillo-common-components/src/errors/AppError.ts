export type ErrorType =
  | "VALIDATION_ERROR"
  | "AUTHENTICATION_ERROR"
  | "AUTHORIZATION_ERROR"
  | "NOT_FOUND_ERROR"
  | "RATE_LIMIT_ERROR"
  | "API_ERROR"
  | "TIMEOUT_ERROR"
  | "UNEXPECTED_ERROR";

export interface AppErrorOptions {
  context: string;
  errorType: ErrorType;
  originalError?: unknown;
  statusCode?: number | null;
  metadata?: Record<string, unknown>;
}

/** A failed service request as the user is told of it; its text form is "AppError: <message>". */
export class AppError extends Error {
  override readonly name = "AppError";
  readonly context: string;
  readonly errorType: ErrorType;
  declare readonly originalError: unknown;
  readonly statusCode: number | null;
  readonly timestamp: Date;
  readonly metadata: Record<string, unknown>;

  constructor(message: string, options: AppErrorOptions) {
    super(message);
    this.context = options.context;
    this.errorType = options.errorType;
    // Not enumerable: loggers that print an error's fields do not walk into the underlying failure.
    Object.defineProperty(this, "originalError", { value: options.originalError ?? null, enumerable: false });
    this.statusCode = options.statusCode ?? null;
    this.timestamp = new Date();
    this.metadata = options.metadata ?? {};
  }

  toJSON() {
    return {
      name: this.name,
      message: this.message,
      context: this.context,
      errorType: this.errorType,
      statusCode: this.statusCode,
      timestamp: this.timestamp,
      metadata: this.metadata,
      stack: this.stack,
    };
  }
}

/** Writes that send nothing (offline, or the session has ended) fail with these. */
export const offlineWriteError = (context: string) =>
  new AppError("You are offline: nothing was sent", { context, errorType: "UNEXPECTED_ERROR", metadata: { sent: false } });
export const sessionEndedWriteError = (context: string) =>
  new AppError("Your session has ended: nothing was sent", { context, errorType: "AUTHENTICATION_ERROR", metadata: { sent: false } });

/** True for a write that failed before anything was sent. */
export const wasNotSent = (error: unknown): boolean => error instanceof AppError && error.metadata.sent === false;
