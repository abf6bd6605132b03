import type { FastifyError, FastifyReply, FastifyRequest } from "fastify";

/** An answer the client is meant to see: its status and a `{message}` body. */
export class ServiceError extends Error {
  constructor(
    readonly statusCode: number,
    message: string,
  ) {
    super(message);
    this.name = "ServiceError";
  }
}

export const badRequest = (message: string) => new ServiceError(400, message);
export const notFound = (what: string) => new ServiceError(404, `${what} not found`);
export const unauthorized = () => new ServiceError(401, "Not signed in or the session has expired");

/**
 * Every failure answers `{message}`. Texts of parser errors are replaced by fixed ones: they can
 * quote the body, and bodies carry passwords.
 */
export function errorHandler(error: FastifyError | ServiceError, _request: FastifyRequest, reply: FastifyReply): void {
  if (error instanceof ServiceError) {
    void reply.status(error.statusCode).send({ message: error.message });
    return;
  }
  if (error.validation) {
    void reply.status(400).send({ message: `Invalid request: ${error.message}` });
    return;
  }
  const status = error.statusCode ?? 500;
  if (status === 413) {
    void reply.status(413).send({ message: "Request body is too large" });
  } else if (status === 415) {
    void reply.status(415).send({ message: "Request bodies must be JSON (Content-Type: application/json)" });
  } else if (status >= 400 && status < 500) {
    void reply.status(status).send({ message: error.code?.startsWith("FST_ERR_CTP") || error instanceof SyntaxError ? "Malformed request body" : "Invalid request" });
  } else {
    console.error(`local service: request failed: ${error.message}`);
    void reply.status(500).send({ message: "Internal server error" });
  }
}

export function notFoundHandler(request: FastifyRequest, reply: FastifyReply): void {
  void reply.status(404).send({ message: `No route for ${request.method} ${request.url.split("?")[0]}` });
}
