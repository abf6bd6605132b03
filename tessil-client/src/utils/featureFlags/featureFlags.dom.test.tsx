// @vitest-environment happy-dom
import { FlagProvider, type UnleashClient } from "@unleash/proxy-client-react";
import { act, cleanup, render } from "@testing-library/react";
import { useLayoutEffect } from "react";
import { afterEach, describe, expect, it } from "vitest";
import { useFlag } from "./featureFlags";

afterEach(cleanup);

/** A client whose flags the test sets; it reports a change the way the real one does. */
function fakeClient() {
  const listeners = new Map<string, Set<() => void>>();
  let on = new Set<string>();
  const client = {
    on: (event: string, listener: () => void) => void (listeners.get(event) ?? listeners.set(event, new Set()).get(event)!).add(listener),
    off: (event: string, listener: () => void) => void listeners.get(event)?.delete(listener),
    isEnabled: (name: string) => on.has(name),
    getError: () => null,
    isReady: () => false,
    start: async () => {},
    stop: () => {},
  };
  const report = (flags: string[]) => {
    on = new Set(flags);
    for (const listener of listeners.get("update") ?? []) listener();
  };
  return { client: client as unknown as UnleashClient, report };
}

function Reader() {
  return <p data-testid="flag">{String(useFlag("enableMagicLinks"))}</p>;
}

/** Reports the flags after the readers rendered but before their passive effects ran. */
function EarlyReport({ report }: { report: () => void }) {
  useLayoutEffect(report, [report]);
  return null;
}

describe("useFlag", () => {
  it("sees flags that arrive while the page mounts, before its listener is in place", () => {
    const { client, report } = fakeClient();
    const view = render(
      <FlagProvider unleashClient={client} startClient={false} stopClient={false}>
        <Reader />
        <EarlyReport report={() => report(["enableMagicLinks"])} />
      </FlagProvider>,
    );
    expect(view.getByTestId("flag").textContent).toBe("true");
  });

  it("follows later reports both ways", () => {
    const { client, report } = fakeClient();
    const view = render(
      <FlagProvider unleashClient={client} startClient={false} stopClient={false}>
        <Reader />
      </FlagProvider>,
    );
    expect(view.getByTestId("flag").textContent).toBe("false");
    act(() => report(["enableMagicLinks"]));
    expect(view.getByTestId("flag").textContent).toBe("true");
    act(() => report([]));
    expect(view.getByTestId("flag").textContent).toBe("false");
  });
});
