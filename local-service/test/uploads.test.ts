import { describe, expect, it } from "vitest";
import { call, signUp } from "./serve.js";
import { useSignedInService } from "./signedIn.js";

const local = useSignedInService();

const PNG = Buffer.from("89504e470d0a1a0a0000000d4948445200000001000000010806000000", "hex");
const upload = (bytes: Buffer | string, oldUrl?: string, token = local.session.token) =>
  call(local.service, "POST", `/api/uploadBlobs${oldUrl ? `?old_url=${encodeURIComponent(oldUrl)}` : ""}`, {
    token,
    body: { base64Data: typeof bytes === "string" ? bytes : bytes.toString("base64") },
  });

describe("image uploads", () => {
  it.each([
    ["PNG", PNG, "image/png", "png"],
    ["JPEG", Buffer.from("ffd8ffe000104a464946", "hex"), "image/jpeg", "jpg"],
    ["GIF", Buffer.from("GIF89a\x01\x00\x01\x00", "latin1"), "image/gif", "gif"],
    ["WebP", Buffer.concat([Buffer.from("RIFF"), Buffer.alloc(4), Buffer.from("WEBPVP8 ")]), "image/webp", "webp"],
  ])("stores a %s and serves its bytes publicly with the type read from them", async (_kind, bytes, type, extension) => {
    const answer = await upload(bytes);
    expect(answer.status).toBe(200);
    const [url] = answer.body.urls;
    expect(url).toMatch(new RegExp(`^${local.service.baseUrl}/blobs/[0-9a-f]{32}\\.${extension}$`));
    const fetched = await fetch(url);
    expect(fetched.headers.get("content-type")).toBe(type);
    expect(fetched.headers.get("x-content-type-options")).toBe("nosniff");
    expect(Buffer.from(await fetched.arrayBuffer())).toEqual(bytes);
  });

  it("deletes the user's own old image named by old_url, and ignores anyone else's", async () => {
    const first = (await upload(PNG)).body.urls[0];
    const second = (await upload(PNG, first)).body.urls[0];
    expect((await fetch(first)).status).toBe(404);
    expect((await fetch(second)).status).toBe(200);

    const stranger = await signUp(local.service);
    await upload(PNG, second, stranger.token);
    await upload(PNG, "not an address", stranger.token);
    expect((await fetch(second)).status).toBe(200);
  });

  it.each([
    ["Base64 that does not decode", "!!!not base64!!!"],
    ["Base64 with padding inside", `${PNG.toString("base64")}=AAA`],
    ["Base64 of a length that is no multiple of 4", PNG.toString("base64").slice(0, -1)],
    ["empty data", ""],
    ["an SVG image", Buffer.from('<svg xmlns="http://www.w3.org/2000/svg"><script>alert(1)</script></svg>')],
    ["plain text", Buffer.from("hello world")],
  ])("refuses %s with 400", async (_case, data) => {
    const answer = await upload(data);
    expect(answer.status).toBe(400);
    expect(answer.body).toEqual({ message: expect.any(String) });
  });

  it("stores an image of tens of megabytes", async () => {
    const large = Buffer.concat([PNG, Buffer.alloc(30 * 1024 * 1024, 7)]);
    const answer = await upload(large);
    expect(answer.status).toBe(200);
    expect((await fetch(answer.body.urls[0])).headers.get("content-length")).toBe(String(large.length));
  });

  it("refuses a body over 50 MB with 413", async () => {
    const answer = await call(local.service, "POST", "/api/uploadBlobs", { token: local.session.token, body: `{"base64Data":"${"A".repeat(50 * 1024 * 1024)}"}` });
    expect(answer.status).toBe(413);
    expect(answer.body).toEqual({ message: expect.any(String) });
  });

  it("answers 404 for an unknown image", async () => {
    expect((await fetch(`${local.service.baseUrl}/blobs/0123.png`)).status).toBe(404);
  });
});
