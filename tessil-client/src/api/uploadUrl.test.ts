import MockAdapter from "axios-mock-adapter";
import { apiClient } from "quillo-common-components";
import { beforeEach, describe, expect, it, vi } from "vitest";
import { installMemoryLocalStorage, stubPageNavigator, useLocalService } from "../test/session";
import { uploadUrl } from "./uploadUrl";

// A 1×1 transparent PNG.
const PNG = "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNkYPhfDwAChwGA60e6kgAAAABJRU5ErkJggg==";

// eslint-disable-next-line react-hooks/rules-of-hooks -- a test fixture that starts the local service, not a React hook
const service = useLocalService();

beforeEach(async () => {
  installMemoryLocalStorage();
  stubPageNavigator();
  vi.spyOn(console, "error").mockImplementation(() => {});
  await service.signIn();
});

describe("uploadUrl", () => {
  it("uploads an image and answers an address that serves it", async () => {
    const address = await uploadUrl({ ImageBase64: PNG });
    expect(address).toMatch(/^http:\/\/127\.0\.0\.1:\d+\//);
    const image = await fetch(address!);
    expect([image.status, image.headers.get("content-type")]).toEqual([200, "image/png"]);
  });

  it("sends the replaced image's address, encoded, and the service drops it", async () => {
    const first = (await uploadUrl({ ImageBase64: PNG }))!;
    const sent: string[] = [];
    const id = apiClient.interceptors.request.use((config) => {
      sent.push(config.url!);
      return config;
    });
    const second = await uploadUrl({ ImageBase64: PNG, oldUrl: first });
    apiClient.interceptors.request.eject(id);
    expect(sent).toEqual([`/api/uploadBlobs?old_url=${encodeURIComponent(first)}`]);
    expect(second).not.toBe(first);
    expect((await fetch(first)).status).toBe(404);
  });

  it.each([
    ["text that is not Base64", "%%% not base64 %%%"],
    ["Base64 that is not an image", Buffer.from("plain words").toString("base64")],
  ])("answers error for %s", async (_name, text) => {
    await expect(uploadUrl({ ImageBase64: text })).resolves.toBe("error");
  });

  // Sends 51 MB through loopback: slow on a busy machine, so it gets time of its own.
  it("answers error for an image over the size limit", { timeout: 60_000 }, async () => {
    await expect(uploadUrl({ ImageBase64: "A".repeat(51 * 1024 * 1024) })).resolves.toBe("error");
  });

  describe("answers the service does not give", () => {
    it.each([
      ["no urls", 200, { done: true }, "error"],
      ["an empty list", 200, { urls: [] }, undefined],
      ["a 500", 500, {}, "error"],
    ])("%s", async (_name, status, body, expected) => {
      const mock = new MockAdapter(apiClient);
      mock.onPost("/api/uploadBlobs").reply(status, body);
      const answer = await uploadUrl({ ImageBase64: PNG });
      mock.restore();
      expect(answer).toBe(expected);
    });
  });
});
