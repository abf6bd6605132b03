import { spawn, type ChildProcess } from "node:child_process";
import { createInterface } from "node:readline";
import { dirname, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import axios from "axios";
import type { LoginResponse } from "quillo-common-components";
import { createServer, preview, type PreviewServer, type ViteDevServer } from "vite";

// Resolved without the global URL class, which a simulated DOM in unit tests replaces.
const harnessDir = dirname(fileURLToPath(import.meta.url));
const clientDir = resolve(harnessDir, "../..");
const serviceDir = resolve(harnessDir, "../../../local-service");

export interface LocalService {
  url: string;
  stop(): Promise<void>;
}

/** Starts the local service on a free port with an in-memory database. */
export async function startLocalService(allowOrigins: string[] = [], extraArgs: string[] = []): Promise<LocalService> {
  const args = ["src/main.ts", "--port", "0", "--db", ":memory:", ...allowOrigins.flatMap((o) => ["--allow-origin", o]), ...extraArgs];
  const child = spawn(`${serviceDir}/node_modules/.bin/tsx`, args, { cwd: serviceDir, stdio: ["ignore", "pipe", "inherit"] });
  const url = await new Promise<string>((resolveUrl, reject) => {
    const lines = createInterface({ input: child.stdout! });
    lines.once("line", (line) => {
      const match = /^listening on (http:\/\/\S+)$/.exec(line);
      if (match?.[1]) resolveUrl(match[1]);
      else reject(new Error(`local service said: ${line}`));
    });
    child.once("exit", (code) => reject(new Error(`local service exited with ${code}`)));
  });
  return { url, stop: () => stopChild(child) };
}

export interface TestAccount extends LoginResponse {
  email: string;
  password: string;
}

let accounts = 0;

/** Signs up a fresh account on the local service and answers its session with its credentials. */
export async function registerAccount(serviceUrl: string): Promise<TestAccount> {
  const email = `user${++accounts}-${Date.now()}@example.test`;
  const password = `pw-${Math.random().toString(36).slice(2)}-secret`;
  // Node's HTTP: under a simulated DOM the global fetch would apply its own CORS.
  const answer = await axios.post<LoginResponse>(`${serviceUrl}/api/register`, { name: "Test User", email, password }, { adapter: "http" });
  return { ...answer.data, email, password };
}

function stopChild(child: ChildProcess): Promise<void> {
  if (child.exitCode !== null) return Promise.resolve();
  return new Promise((done) => {
    child.once("exit", () => done());
    child.kill("SIGTERM");
  });
}

/** The Vite dev server, for tests that import a module into the page with `import('/src/...')`. */
export async function startDevServer(): Promise<{ url: string; server: ViteDevServer }> {
  const server = await createServer({
    root: clientDir,
    mode: "test",
    server: { port: 0, host: "127.0.0.1" },
    // Modules that tests import into the page are scanned at start too: a dependency found
    // later makes the dev server reload the page in the middle of a test.
    optimizeDeps: { entries: ["index.html", "e2e/support/**/*.tsx", "bench/support/*Page.ts"] },
    logLevel: "error",
  });
  await server.listen();
  return { url: server.resolvedUrls!.local[0]!.replace(/\/$/, ""), server };
}

/** A static server of the test build (`npm run build:test`), for whole-app flows. */
export async function startBuiltApp(): Promise<{ url: string; server: PreviewServer }> {
  const server = await preview({
    root: clientDir,
    mode: "test",
    build: { outDir: "dist-test" },
    preview: { port: 0, host: "127.0.0.1" },
    logLevel: "error",
  });
  return { url: server.resolvedUrls!.local[0]!.replace(/\/$/, ""), server };
}
