/**
 * Times profile picture uploads over real HTTP and prints the figure beside its target:
 *   npx tsx bench/avatar.ts
 * - the median of 30 uploads of a 2 MB PNG as multipart form data (the field "file").
 * The service runs in a process of its own, so the bench's own requests do not share its loop.
 */
import { spawn } from "node:child_process";
import { performance } from "node:perf_hooks";
import { createInterface } from "node:readline";

const ROUNDS = 30;
const TARGET_MS = 100;
const PNG_SIGNATURE = Buffer.from("89504e470d0a1a0a", "hex");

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
    const registered = await fetch(`${baseUrl}/api/register?returnTokens=true`, {
      method: "POST",
      headers: { "content-type": "application/json" },
      body: JSON.stringify({ name: "Bench", email: "avatar-bench@example.test", password: "a bench password" }),
    });
    const token = ((await registered.json()) as { tokens: { access: { token: string } } }).tokens.access.token;
    const picture = Buffer.concat([PNG_SIGNATURE, Buffer.alloc(2 * 1024 * 1024 - PNG_SIGNATURE.length, 7)]);
    const upload = async () => {
      const form = new FormData();
      form.append("file", new Blob([new Uint8Array(picture)], { type: "image/png" }), "me.png");
      const start = performance.now();
      const answer = await fetch(`${baseUrl}/api/profile/avatar`, { method: "POST", headers: { authorization: `Bearer ${token}` }, body: form });
      await answer.arrayBuffer();
      if (answer.status !== 200) throw new Error(`upload answered ${answer.status}`);
      return performance.now() - start;
    };
    await upload(); // warm-up
    const times: number[] = [];
    for (let round = 0; round < ROUNDS; round++) times.push(await upload());
    const median = [...times].sort((a, b) => a - b)[Math.floor(ROUNDS / 2)]!;
    console.log(`2 MB picture upload median (${ROUNDS} rounds): ${median.toFixed(1)} ms (target < ${TARGET_MS} ms)${median < TARGET_MS ? "" : "  ← over target"}`);
  } finally {
    child.kill("SIGTERM");
  }
}

await main();
