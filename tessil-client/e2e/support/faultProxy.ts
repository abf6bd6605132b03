import { EventEmitter, once } from "node:events";
import { createServer, request as forward, type IncomingMessage, type Server, type ServerResponse } from "node:http";
import type { AddressInfo } from "node:net";

/**
 * What the proxy does with a request that a rule matches:
 * - "503": answers 503 without forwarding;
 * - "dropBefore": closes the connection without forwarding (the service never sees it);
 * - "dropAfter": forwards, waits for the service's answer, then closes the connection
 *   instead of answering (the service applied it; the page never learns so);
 * - "hold": keeps the request until the test releases it with one of the other faults or "pass".
 */
export type Fault = "503" | "dropBefore" | "dropAfter" | "hold" | "pass";
export type Release = Exclude<Fault, "hold">;

export interface ProxiedRequest {
  seq: number;
  method: string;
  path: string;
  body: unknown;
  fault: Fault;
}

interface Rule {
  matches: (request: ProxiedRequest) => boolean;
  fault: Fault;
  /** How many more requests the rule takes; Infinity for all. */
  times: number;
  /** Told of the request the rule holds. */
  onHeld?: (held: Held) => void;
}

/** A held request, released by the test. */
export interface Held {
  request: ProxiedRequest;
  release(outcome: Release): Promise<void>;
}

/**
 * A small HTTP proxy in front of the local service that injects faults by rule and reports
 * every request it sees, so a test can time reloads and closes on what the page sent.
 * Events: "request" (a request arrived, with its fault), "answered" (the page got the
 * service's answer), "applied" (the service answered, whether or not the page got it),
 * "held" (a request is waiting for release).
 */
export class FaultProxy extends EventEmitter {
  readonly seen: ProxiedRequest[] = [];
  private rules: Rule[] = [];
  private server: Server | undefined;
  private seq = 0;
  url = "";

  constructor(private readonly target: string) {
    super();
  }

  async start(): Promise<this> {
    this.server = createServer((req, res) => void this.handle(req, res));
    this.server.listen(0, "127.0.0.1");
    await once(this.server, "listening");
    this.url = `http://127.0.0.1:${(this.server.address() as AddressInfo).port}`;
    return this;
  }

  async stop(): Promise<void> {
    this.server?.closeAllConnections();
    await new Promise<void>((done) => this.server?.close(() => done()) ?? done());
  }

  /** Applies `fault` to the next `times` requests that `matches` accepts (all of them by default). */
  inject(fault: Fault, matches: (request: ProxiedRequest) => boolean, times = Infinity): void {
    this.rules.push({ matches, fault, times });
  }

  clear(): void {
    this.rules = [];
  }

  /**
   * Holds the next request that `matches` accepts, ahead of every other rule, and answers
   * it in `held`. Withdrawing the hold before a request came makes sure none is held by it:
   * one held after all is let through at once, so nothing stays held that no one releases.
   */
  holdNext(matches: (request: ProxiedRequest) => boolean): { held: Promise<Held>; withdraw(): void } {
    let withdrawn = false;
    let onHeld: (held: Held) => void = () => undefined;
    const held = new Promise<Held>((resolve) => (onHeld = resolve));
    const rule: Rule = {
      matches,
      fault: "hold",
      times: 1,
      onHeld: (request) => (withdrawn ? void request.release("pass") : onHeld(request)),
    };
    this.rules.unshift(rule);
    return {
      held,
      withdraw: () => {
        withdrawn = true;
        this.rules = this.rules.filter((candidate) => candidate !== rule);
      },
    };
  }

  /** Resolves with the next request (already seen or to come) after `after` that `matches` accepts. */
  async next(event: "request" | "answered" | "applied" | "held", matches: (request: ProxiedRequest) => boolean, after = 0): Promise<ProxiedRequest> {
    return new Promise((resolve) => {
      const listener = (request: ProxiedRequest) => {
        if (request.seq <= after || !matches(request)) return;
        this.off(event, listener);
        resolve(request);
      };
      this.on(event, listener);
    });
  }

  /** The next held request that `matches` accepts. */
  nextHeld(matches: (request: ProxiedRequest) => boolean): Promise<Held> {
    return new Promise((resolve) => {
      const listener = (held: Held) => {
        if (!matches(held.request)) return;
        this.off("heldRequest", listener);
        resolve(held);
      };
      this.on("heldRequest", listener);
    });
  }

  private ruleFor(request: ProxiedRequest): Rule | undefined {
    const rule = this.rules.find((candidate) => candidate.times > 0 && candidate.matches(request));
    if (rule) rule.times -= 1;
    return rule;
  }

  private async handle(req: IncomingMessage, res: ServerResponse): Promise<void> {
    const chunks: Buffer[] = [];
    for await (const chunk of req) chunks.push(chunk as Buffer);
    const raw = Buffer.concat(chunks);
    let body: unknown;
    try {
      body = raw.length ? JSON.parse(raw.toString("utf8")) : undefined;
    } catch {
      body = raw.toString("utf8");
    }
    const url = new URL(req.url ?? "/", this.url);
    const request: ProxiedRequest = { seq: ++this.seq, method: req.method ?? "GET", path: url.pathname + url.search, body, fault: "pass" };
    // Preflights always pass: the faults are about what the service does with a request.
    const rule = request.method === "OPTIONS" ? undefined : this.ruleFor(request);
    request.fault = rule?.fault ?? "pass";
    if (request.method !== "OPTIONS") this.seen.push(request);
    this.emit("request", request);

    let outcome: Release;
    if (request.fault === "hold") {
      outcome = await new Promise<Release>((resolve) => {
        const held: Held = {
          request,
          release: async (chosen) => {
            resolve(chosen);
            await once(this, `done:${request.seq}`);
          },
        };
        this.emit("held", request);
        this.emit("heldRequest", held);
        rule?.onHeld?.(held);
      });
    } else outcome = request.fault;

    try {
      await this.respond(req, res, raw, request, outcome);
    } finally {
      this.emit(`done:${request.seq}`);
    }
  }

  private async respond(req: IncomingMessage, res: ServerResponse, raw: Buffer, request: ProxiedRequest, outcome: Release): Promise<void> {
    const cors = {
      "access-control-allow-origin": String(req.headers.origin ?? "*"),
      "access-control-allow-credentials": "true",
    };
    if (outcome === "503") {
      res.writeHead(503, { ...cors, "content-type": "application/json" });
      res.end(JSON.stringify({ code: 503, message: "Service unavailable (injected)" }));
      return;
    }
    if (outcome === "dropBefore") {
      req.socket.destroy();
      return;
    }
    const target = new URL(request.path, this.target);
    const upstream = await new Promise<IncomingMessage>((resolve, reject) => {
      const out = forward(target, { method: req.method, headers: { ...req.headers, host: target.host } }, resolve);
      out.on("error", reject);
      out.end(raw);
    }).catch(() => undefined);
    if (!upstream) {
      req.socket.destroy();
      return;
    }
    const chunks: Buffer[] = [];
    for await (const chunk of upstream) chunks.push(chunk as Buffer);
    this.emit("applied", request);
    if (outcome === "dropAfter") {
      req.socket.destroy();
      return;
    }
    res.writeHead(upstream.statusCode ?? 502, upstream.headers);
    res.end(Buffer.concat(chunks));
    this.emit("answered", request);
  }
}

export const isSave = (request: ProxiedRequest): boolean => request.method === "POST" && request.path === "/api/map";
