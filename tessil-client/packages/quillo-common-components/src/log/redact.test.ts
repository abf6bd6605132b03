import { AxiosError, AxiosHeaders } from "axios";
import { describe, expect, it } from "vitest";
import { REDACTED, redact } from "./redact";

describe("redact", () => {
  it("hides secrets wherever they sit and keeps the rest", () => {
    const config = {
      url: "/api/login",
      headers: new AxiosHeaders({ Authorization: "Bearer SECRET1", "x-refresh-token": "SECRET2", Accept: "json" }),
      data: JSON.stringify({ email: "a@b.c", password: "SECRET3", nested: { resetCode: "SECRET4" } }),
    };
    const failure = new AxiosError("Request failed", "ERR_BAD_REQUEST", config as never, { xhr: true }, {
      status: 400,
      data: { res: { tokens: { access: { token: "SECRET5" } } }, accessToken: "SECRET6" },
    } as never);
    const shown = JSON.stringify(redact([failure, { newPassword: "SECRET7", currentPassword: "SECRET8", refreshToken: "SECRET9" }]));
    expect(shown).not.toMatch(/SECRET/);
    expect(shown).toContain(REDACTED);
    expect(shown).toContain("a@b.c");
    expect(shown).toContain("Request failed");
  });

  it("hides bearer tokens written out in text and keeps errors as errors", () => {
    const failure = Object.assign(new TypeError("sent Authorization: Bearer SECRET1, refused"), { status: 401 });
    const [line, error] = redact(["header was 'Bearer SECRET2'", failure]) as [string, Error];
    expect(line).toBe(`header was 'Bearer ${REDACTED}'`);
    expect(error).toBeInstanceOf(Error);
    expect(error).toMatchObject({ name: "TypeError", message: `sent Authorization: Bearer ${REDACTED}, refused`, status: 401 });
    expect(`${error.stack}`).not.toContain("SECRET");
  });

  it("copes with cycles and plain values", () => {
    const cyclic: Record<string, unknown> = { name: "x" };
    cyclic.self = cyclic;
    expect(redact(cyclic)).toEqual({ name: "x", self: "[…]" });
    expect(redact("plain text")).toBe("plain text");
    expect(redact(null)).toBeNull();
  });
});
