import type { FastifyInstance } from "fastify";
import { buildApp, type Clock } from "../src/app.js";
import { openDatabase, type Db } from "../src/db.js";

export interface TestService {
  app: FastifyInstance;
  db: Db;
  baseUrl: string;
  close(): Promise<void>;
}

/** Starts the real service on a free loopback port with an in-memory database. */
export async function startTestService(options: { clock?: Clock; allowOrigins?: string[] } = {}): Promise<TestService> {
  const db = openDatabase(":memory:");
  const app = buildApp({ db, ...options });
  const baseUrl = await app.listen({ host: "127.0.0.1", port: 0 });
  return {
    app,
    db,
    baseUrl,
    close: async () => {
      await app.close();
      db.close();
    },
  };
}
