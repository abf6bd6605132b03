import type { FastifyInstance } from "fastify";
import { buildApp, type AppOptions, type Clock } from "../src/app.js";
import { openDatabase, type Db } from "../src/db.js";

export interface TestService {
  app: FastifyInstance;
  db: Db;
  baseUrl: string;
  close(): Promise<void>;
}

/** Starts the real service on a free loopback port with an in-memory database. */
export async function startTestService(options: Omit<AppOptions, "db"> = {}): Promise<TestService> {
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

/** A clock that tests move by hand. */
export class TestClock implements Clock {
  constructor(private time = Date.parse("2026-03-01T10:00:00.000Z")) {}
  now(): Date {
    return new Date(this.time);
  }
  advance(ms: number): void {
    this.time += ms;
  }
}

export interface Answer<T = any> {
  status: number;
  body: T;
  headers: Headers;
}

/** One request over HTTP; JSON in and out. */
export async function call<T = any>(
  service: TestService,
  method: string,
  path: string,
  options: { token?: string; body?: unknown; headers?: Record<string, string> } = {},
): Promise<Answer<T>> {
  const headers: Record<string, string> = { ...options.headers };
  if (options.token !== undefined) headers.authorization = `Bearer ${options.token}`;
  let body: string | undefined;
  if (options.body !== undefined) {
    headers["content-type"] ??= "application/json";
    body = typeof options.body === "string" ? options.body : JSON.stringify(options.body);
  }
  const answer = await fetch(`${service.baseUrl}${path}`, { method, headers, body });
  const text = await answer.text();
  let parsed: unknown = text;
  try {
    parsed = JSON.parse(text);
  } catch {
    /* not JSON: keep the text */
  }
  return { status: answer.status, body: parsed as T, headers: answer.headers };
}

export interface Session {
  email: string;
  password: string;
  token: string;
  refresh: string;
}

let accounts = 0;

/** Registers a fresh account and answers its session. */
export async function signUp(service: TestService, email = `user${++accounts}@example.test`, password = "correct horse"): Promise<Session> {
  const answer = await call(service, "POST", "/api/register?returnTokens=true", { body: { name: "Test User", email, password } });
  if (answer.status !== 200) throw new Error(`sign-up failed: ${answer.status} ${JSON.stringify(answer.body)}`);
  return { email, password, token: answer.body.tokens.access.token, refresh: answer.body.tokens.refresh.token };
}

/** The top-level folder of the given type ("currentDailyNotes" or "currentTasks") or name. */
export async function rootFolder(service: TestService, session: Session, name: string): Promise<string> {
  const tree = await call(service, "GET", "/api/folder/structure", { token: session.token });
  const folder = tree.body.data.root.folders.find((f: { name: string }) => f.name === name);
  if (!folder) throw new Error(`no folder ${name}`);
  return folder.folderId;
}
