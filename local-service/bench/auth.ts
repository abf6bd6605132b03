/**
 * Times sign-in over real HTTP and prints each figure beside its target:
 *   npx tsx bench/auth.ts
 * - a sign-in's median, with the password hash's scrypt cost in use;
 * - a public route's p95 while 20 sign-ins run at once: scrypt runs on the thread pool, so the
 *   event loop keeps answering.
 * The service runs in a process of its own, so the bench's own requests do not share its loop.
 */
import { spawn } from "node:child_process";
import { performance } from "node:perf_hooks";
import { createInterface } from "node:readline";

const ROUNDS = 30;
const CONCURRENT_SIGN_INS = 20;

const percentile = (times: number[], p: number) => [...times].sort((a, b) => a - b)[Math.min(times.length - 1, Math.floor(times.length * p))]!;

function report(label: string, value: number, target: number): void {
  console.log(`${label}: ${value.toFixed(1)} ms (target < ${target} ms)${value < target ? "" : "  ← over target"}`);
}

async function timed(run: () => Promise<unknown>): Promise<number> {
  const start = performance.now();
  await run();
  return performance.now() - start;
}

async function post(url: string, body: unknown): Promise<void> {
  const answer = await fetch(url, { method: "POST", headers: { "content-type": "application/json" }, body: JSON.stringify(body) });
  await answer.arrayBuffer();
  if (answer.status !== 200) throw new Error(`${url} answered ${answer.status}`);
}

async function main(): Promise<void> {
  const child = spawn(process.execPath, ["--import", "tsx", "src/main.ts", "--port", "0", "--db", ":memory:"], { stdio: ["ignore", "pipe", "inherit"] });
  const baseUrl = await new Promise<string>((resolve, reject) => {
    createInterface({ input: child.stdout }).once("line", (line) => {
      const match = /^listening on (\S+)$/.exec(line);
      if (match?.[1]) resolve(match[1]);
      else reject(new Error(`the service said: ${line}`));
    });
    child.once("exit", (code) => reject(new Error(`the service exited with ${code}`)));
  });
  try {
    const email = "bench@example.test";
    const password = "a bench password";
    await post(`${baseUrl}/api/register`, { name: "Bench", email, password });
    const signIn = () => post(`${baseUrl}/api/login?returnTokens=true`, { email, password });
    const health = () => fetch(`${baseUrl}/health`).then((answer) => answer.arrayBuffer());

    await signIn(); // warm-up
    const signIns: number[] = [];
    for (let round = 0; round < ROUNDS; round++) signIns.push(await timed(signIn));
    report(`sign-in median (${ROUNDS} rounds)`, percentile(signIns, 0.5), 150);

    await health();
    const healthTimes: number[] = [];
    let running = true;
    const load = Promise.all(Array.from({ length: CONCURRENT_SIGN_INS }, signIn)).finally(() => (running = false));
    while (running) healthTimes.push(await timed(health));
    await load;
    report(`GET /health p95 during ${CONCURRENT_SIGN_INS} sign-ins at once (${healthTimes.length} requests)`, percentile(healthTimes, 0.95), 20);
  } finally {
    child.kill("SIGTERM");
  }
}

await main();
