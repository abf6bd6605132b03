import { afterAll, afterEach, beforeAll, describe, expect, it } from "vitest";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { parseOptions } from "../src/options.js";
import { startTestService, TestClock, type TestService } from "./serve.js";

/** The example manifest the host's tests read too: both sides agree on one form. */
const EXAMPLE = JSON.parse(readFileSync(new URL("../../host/tests/fixtures/update/latest.json", import.meta.url), "utf8"));

describe("update endpoint without an updates folder", () => {
  let service: TestService;
  beforeAll(async () => {
    service = await startTestService({ clock: new TestClock(Date.parse("2026-12-17T08:00:00.000Z")) });
  });
  afterAll(async () => service.close());

  it("answers a manifest of the running version 1.0.9, so no update is offered, without a token", async () => {
    const answer = await fetch(`${service.baseUrl}/latest.json`);
    expect(answer.status).toBe(200);
    expect(answer.headers.get("cache-control")).toBe("no-store");
    expect(await answer.json()).toEqual({ version: "1.0.9", notes: "", pub_date: "2026-12-17T08:00:00.000Z", platforms: {} });
    expect((await fetch(`${service.baseUrl}/updates/tessil-1.0.10`)).status).toBe(404);
  });
});

describe("update endpoint with an updates folder", () => {
  let service: TestService;
  let folder: string;
  const PACKAGE = Buffer.concat([Buffer.from("\x7fELF"), Buffer.alloc(200_000, 7)]);
  beforeAll(async () => {
    folder = mkdtempSync(join(tmpdir(), "tessil-updates-"));
    service = await startTestService({ updates: folder });
  });
  afterAll(async () => {
    await service.close();
    rmSync(folder, { recursive: true, force: true });
  });
  afterEach(() => rmSync(join(folder, "latest.json"), { force: true }));

  it("still offers nothing while the folder holds no manifest", async () => {
    expect((await (await fetch(`${service.baseUrl}/latest.json`)).json()).version).toBe("1.0.9");
  });

  it("answers the placed manifest in the shared form, unchanged when its url is an address", async () => {
    writeFileSync(join(folder, "latest.json"), JSON.stringify(EXAMPLE));
    const answer = await fetch(`${service.baseUrl}/latest.json`);
    expect(answer.status).toBe(200);
    expect(await answer.json()).toEqual(EXAMPLE);
  });

  it("turns a bare package name into its own address and serves the package's bytes", async () => {
    writeFileSync(join(folder, "tessil-1.0.10"), PACKAGE);
    const placed = { ...EXAMPLE, platforms: { "linux-x86_64": { url: "tessil-1.0.10", signature: "c2ln" } } };
    writeFileSync(join(folder, "latest.json"), JSON.stringify(placed));
    const manifest = await (await fetch(`${service.baseUrl}/latest.json`)).json();
    const url = manifest.platforms["linux-x86_64"].url;
    expect(url).toBe(`${service.baseUrl}/updates/tessil-1.0.10`);
    expect(manifest.platforms["linux-x86_64"].signature).toBe("c2ln");
    const fetched = await fetch(url);
    expect(fetched.status).toBe(200);
    expect(fetched.headers.get("content-type")).toBe("application/octet-stream");
    expect(Number(fetched.headers.get("content-length"))).toBe(PACKAGE.length);
    expect(Buffer.from(await fetched.arrayBuffer())).toEqual(PACKAGE);
  });

  it.each([["..%2Fsecret"], [".hidden"], ["missing"], ["a%2Fb"]])("answers 404 for the package name %s", async (name) => {
    writeFileSync(join(folder, ".hidden"), "x");
    const answer = await fetch(`${service.baseUrl}/updates/${name}`);
    expect(answer.status).toBe(404);
    expect(await answer.json()).toEqual({ message: "Update package not found" });
  });

  it.each([
    ["not JSON", "{", /not valid JSON/],
    ["no version", JSON.stringify({ platforms: {} }), /has no version/],
  ])("answers 500 with a clear text for a placed manifest with %s", async (_case, text, message) => {
    writeFileSync(join(folder, "latest.json"), text);
    const answer = await fetch(`${service.baseUrl}/latest.json`);
    expect(answer.status).toBe(500);
    expect((await answer.json()).message).toMatch(message);
  });
});

describe("--updates option", () => {
  it("reads the folder and refuses a missing one", () => {
    expect(parseOptions(["--updates", "/tmp/u"]).updates).toBe("/tmp/u");
    expect(() => parseOptions(["--updates"])).toThrow(/--updates needs a folder/);
  });
});
