import { afterAll, beforeAll } from "vitest";
import type { AppOptions } from "../src/app.js";
import { signUp, startTestService, type Session, type TestService } from "./serve.js";

/** The service a test file shares and the account it signed up; read them inside tests and hooks. */
export interface SignedInService {
  readonly service: TestService;
  readonly session: Session;
}

/**
 * Starts the service before the file's tests with one fresh account signed up, and stops it
 * after them.
 */
export function useSignedInService(options: Omit<AppOptions, "db"> = {}): SignedInService {
  let started: { service: TestService; session: Session } | undefined;
  beforeAll(async () => {
    const service = await startTestService(options);
    started = { service, session: await signUp(service) };
  });
  afterAll(async () => started?.service.close());
  const get = () => {
    if (!started) throw new Error("the service starts before the file's tests: read it inside a test or hook");
    return started;
  };
  return {
    get service() {
      return get().service;
    },
    get session() {
      return get().session;
    },
  };
}
