/**
 * Seeded soak of map synchronisation (a script, not a CI test): many runs of random edits,
 * passes, reloads, closes, a second window and injected faults, the real front end in
 * Chromium against the real local service through the fault-injecting proxy. After the last
 * operation every fault is lifted and every open window synchronises; the service must then
 * hold, for every stack, what the operations left (each stack is edited by one window, so the
 * last edit is the expected value).
 *
 *   npx vite-node e2e/soak/syncSoak.ts -- --runs 100 --seed 1 [--ops 14] [--trace 0]
 *
 * Prints one line a run and a summary; exits non-zero when any run lost an edit.
 */
import type { Page } from "playwright-core";
import { openBrowser, type Browser } from "../harness/browser";
import { startDevServer, startLocalService } from "../harness/servers";
import { FaultProxy, isSave, type Fault } from "../support/faultProxy";
import { registerAccount, storeSessionInPage } from "../support/session";
import {
  deleteStack,
  moveStack,
  openMapPage,
  pendingStacks,
  servicePositions,
  startPass,
  stack,
  waitForSyncState,
} from "../support/syncPage";
import axios from "axios";

const args = new Map<string, string>();
const argv = process.argv.slice(2).filter((arg) => arg !== "--");
for (let i = 0; i < argv.length; i += 2) args.set(argv[i]!.replace(/^--/, ""), argv[i + 1] ?? "");
const RUNS = Number(args.get("runs") ?? 100);
const FIRST_SEED = Number(args.get("seed") ?? 1);
const OPS = Number(args.get("ops") ?? 14);
// Requests are traced always; a run's trace is printed with its operations when it lost an edit.
const TRACE = args.get("trace") !== "0";
const STACKS = ["s0", "s1", "s2", "s3", "s4", "s5"];

/** mulberry32: a small seeded generator. */
function generator(seed: number) {
  let state = seed >>> 0;
  const next = () => {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
  return { next, int: (n: number) => Math.floor(next() * n), pick: <T>(list: readonly T[]) => list[Math.floor(next() * list.length)]! };
}

const withTimeout = <T>(promise: Promise<T>, ms: number): Promise<T | undefined> =>
  Promise.race([promise, new Promise<undefined>((resolve) => setTimeout(() => resolve(undefined), ms))]);

interface Window {
  name: "A" | "B";
  page: Page | undefined;
  /** Stacks this window edits. */
  owns: string[];
}

/** A window's address, sync state and first words on screen. */
async function describeWindow(page: Page | undefined): Promise<string> {
  if (!page) return "closed";
  try {
    return await withTimeout(
      page.evaluate(() => {
        const view = document.querySelector("[data-testid=map-view]");
        const text = (document.body?.innerText ?? "").replace(/\s+/g, " ").slice(0, 160);
        return `${location.pathname} map-view=${view ? view.getAttribute("data-sync-state") : "absent"} text="${text}"`;
      }),
      5000,
    ) ?? "no answer";
  } catch (error) {
    return `unreadable (${(error as Error).message.split("\n")[0]})`;
  }
}

async function soakRun(seed: number, urls: { service: string; dev: string }): Promise<{ lost: string[]; log: string[] }> {
  const random = generator(seed);
  const log: string[] = [];
  let windowsSeen: Window[] = [];
  const proxy = await new FaultProxy(urls.service).start();
  if (TRACE) {
    proxy.on("request", (r) => {
      if (!isSave(r)) return log.push(`    · ${r.method} ${r.path.replace(/[0-9a-f-]{36}/, "MAP")} ${r.fault}`);
      const body = r.body as Record<string, unknown>;
      const stacks = body.stacks as unknown;
      const shape = Array.isArray(stacks) ? "whole" : "changes";
      const summary = Array.isArray(stacks)
        ? (stacks as { stackId: string; position: { x: number } }[]).map((s) => `${s.stackId}=${s.position.x}`).join(",")
        : Object.entries((stacks ?? {}) as Record<string, { data: { position: { x: number } } }[]>).map(([id, list]) => `${id}=${list.at(-1)!.data.position.x}`).join(",");
      log.push(`    · save#${r.seq} ${shape} [${summary}] del=${JSON.stringify((body.deletedItems as { stacks?: string[] } | undefined)?.stacks ?? [])} at=${String(body.lastInteraction).slice(11, 23)} ${r.fault}`);
    });
    proxy.on("applied", (r) => isSave(r) && log.push(`    · save#${r.seq} applied`));
  }
  let browser: Browser | undefined;
  try {
    browser = await openBrowser({ services: { webService: proxy.url } });
    const account = await registerAccount(urls.service);
    const created = await axios.post(
      `${urls.service}/api/map`,
      { name: "Soak", stacks: STACKS.map((id, i) => stack(id, i * 100)), areas: [], previews: [], connections: [] },
      { headers: { Authorization: `Bearer ${account.tokens.access.token}` } },
    );
    const mapId = created.data.data.mapId as string;
    const expected: Record<string, number | "deleted"> = Object.fromEntries(STACKS.map((id, i) => [id, i * 100]));
    const first = browser.page;
    await first.goto(`${urls.dev}/dashboard`);
    await storeSessionInPage(first, account);
    await openMapPage(first, urls.dev, mapId);
    const windows: Window[] = [
      { name: "A", page: first, owns: STACKS.slice(0, 3) },
      { name: "B", page: undefined, owns: STACKS.slice(3) },
    ];
    windowsSeen = windows;
    const open = async (window: Window) => {
      window.page = await browser!.context.newPage();
      await openMapPage(window.page, urls.dev, mapId);
    };
    const close = async (window: Window) => {
      const page = window.page!;
      window.page = undefined;
      const closed = new Promise((resolve) => page.once("close", resolve));
      await page.close({ runBeforeUnload: true });
      await closed;
    };
    const faults: Fault[] = ["503", "dropBefore", "dropAfter"];

    for (let op = 0; op < OPS; op++) {
      const window = random.pick(windows);
      const roll = random.next();
      if (!window.page) {
        log.push(`${window.name} opens`);
        await open(window);
        continue;
      }
      const page = window.page;
      const live = window.owns.filter((id) => expected[id] !== "deleted");
      if (roll < 0.4 && live.length) {
        const id = random.pick(live);
        if (random.next() < 0.1) {
          log.push(`${window.name} deletes ${id}`);
          await deleteStack(page, mapId, id);
          expected[id] = "deleted";
        } else {
          const x = 1000 + random.int(9000);
          log.push(`${window.name} moves ${id} to ${x}`);
          await moveStack(page, mapId, id, x);
          expected[id] = x;
        }
      } else if (roll < 0.55) {
        const fault = random.pick(faults);
        const times = 1 + random.int(3);
        log.push(`faults: next ${times} saves ${fault}`);
        proxy.inject(fault, isSave, times);
      } else if (roll < 0.7) {
        log.push(`${window.name} pass`);
        await startPass(page);
      } else if (roll < 0.8) {
        log.push(`${window.name} reloads`);
        await page.reload();
        await page.getByTestId("map-view").waitFor({ timeout: 30_000 });
      } else if (roll < 0.88) {
        // A reload while the window's save is out.
        const pending = await pendingStacks(page, mapId);
        if (!pending.set.length && !pending.deleted.length) continue;
        // The hold goes ahead of the faults injected before, so the next save is the one held;
        // one from a pass still retrying with backoff may take a few seconds to come.
        const hold = proxy.holdNext(isSave);
        await startPass(page);
        const save = await withTimeout(hold.held, 10_000);
        // Withdrawn before the reload: a save held by it later would keep the reloaded page's
        // opening save waiting with no one to release it.
        if (!save) hold.withdraw();
        const release = random.pick(["pass", "dropBefore", "dropAfter"] as const);
        log.push(`${window.name} reloads during its save (${save ? release : "no save came"})`);
        await page.reload();
        await page.getByTestId("map-view").waitFor({ timeout: 30_000 });
        if (save) await save.release(release);
      } else if (roll < 0.95) {
        log.push(`${window.name} closes`);
        await close(window);
      } else {
        log.push(`${window.name} waits for its pass`);
        await withTimeout(waitForSyncState(page, "idle"), 15_000);
      }
    }

    // Lift every fault; every window synchronises until nothing is pending anywhere.
    proxy.clear();
    if (!windows.some((window) => window.page)) await open(windows[0]!);
    for (let round = 0; round < 4; round++) {
      for (const window of windows) {
        if (!window.page) continue;
        await window.page.getByTestId("map-view").waitFor({ timeout: 30_000 });
        await waitForSyncState(window.page, "idle");
        const seq = proxy.seen.at(-1)?.seq ?? 0;
        const stamps = proxy.next("request", (r) => r.path.endsWith("/lastSyncAndLastInteraction"), seq);
        await startPass(window.page);
        await withTimeout(stamps, 10_000);
        await waitForSyncState(window.page, "idle");
      }
    }
    const onService = await servicePositions(urls.service, account, mapId);
    const lost = STACKS.filter((id) => (expected[id] === "deleted" ? id in onService : onService[id] !== expected[id])).map(
      (id) => `${id}: expected ${expected[id]}, service ${onService[id] ?? "absent"}`,
    );
    return { lost, log };
  } catch (error) {
    // What each window shows when a step timed out tells a hang of the app from the harness's.
    for (const window of windowsSeen) log.push(`${window.name}: ${await describeWindow(window.page)}`);
    throw Object.assign(error as Error, { log });
  } finally {
    await browser?.close();
    await proxy.stop();
  }
}

async function main() {
  const dev = await startDevServer();
  const service = await startLocalService([dev.url]);
  let losses = 0;
  let errors = 0;
  try {
    for (let seed = FIRST_SEED; seed < FIRST_SEED + RUNS; seed++) {
      const started = Date.now();
      try {
        const { lost, log } = await soakRun(seed, { service: service.url, dev: dev.url });
        if (lost.length) {
          losses++;
          console.log(`seed ${seed}: LOST ${lost.join("; ")}\n  ${log.join("\n  ")}`);
        } else console.log(`seed ${seed}: ok (${log.filter((line) => !line.startsWith("    ·")).length} ops, ${Date.now() - started} ms)`);
      } catch (error) {
        errors++;
        const log = (error as { log?: string[] }).log ?? [];
        console.log(`seed ${seed}: ERROR ${(error as Error).message.split("\n")[0]}\n  ${log.join("\n  ")}`);
      }
    }
  } finally {
    await service.stop();
    await dev.server.close();
  }
  console.log(`${RUNS} runs from seed ${FIRST_SEED}: ${losses} with lost edits, ${errors} errors`);
  process.exit(losses ? 1 : 0);
}

void main();
