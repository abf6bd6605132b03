import { describe, expect, it } from "vitest";
import { rootRedirect } from "./routes";

const run = (url: string) => rootRedirect({ request: new Request(url), params: {}, context: undefined } as never);

describe("the root redirect", () => {
  it.each([
    ["http://app/", "/dashboard"],
    ["http://app/?x=1", "/dashboard"],
    ["http://app/?name=a?icon=b", "/dashboard"],
    ["http://app/index.html", "/dashboard"],
    ["http://app/index.html?x=1", "/dashboard"],
    ["http://app/dashboard/", null],
    ["http://app/dashboard", null],
    ["http://app/map/m1", null],
  ])("%s → %s", (url, target) => {
    const answer = run(url);
    if (target === null) expect(answer).toBeNull();
    else expect((answer as Response).headers.get("Location")).toBe(target);
  });
});
