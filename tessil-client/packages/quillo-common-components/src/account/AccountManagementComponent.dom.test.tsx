// @vitest-environment happy-dom
import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { cleanup, fireEvent, render, screen } from "@testing-library/react";
import { Settings } from "lucide-react";
import type { ReactNode } from "react";
import { afterEach, beforeAll, describe, expect, it } from "vitest";
import { AuthProvider } from "../auth/AuthProvider";
import { setQRCConfig } from "../query/qrcConfig";
import { setStorage } from "../session/storage";
import { AccountManagementComponent } from "./AccountManagementComponent";
import { AvatarIcon } from "./AvatarIcon";
import type { ViewItem } from "./viewItems";

const Providers = ({ children }: { children?: ReactNode }) => (
  <QueryClientProvider client={new QueryClient()}>
    <AuthProvider>{children}</AuthProvider>
  </QueryClientProvider>
);

beforeAll(() => {
  setQRCConfig({ useMutateHook: (() => ({ mutate: () => {}, isPending: false })) as never, signInServiceUrl: "http://sign-in.test" });
});
afterEach(() => {
  cleanup();
  localStorage.clear();
});

const entries = () => screen.getAllByRole("button").filter((button) => button.closest("nav")).map((button) => button.textContent);

describe("the settings navigation", () => {
  it("rebuilds its list when the extra views change, and shows an extra view alone", () => {
    const extra: ViewItem[] = [{ view: "UI Settings", icon: Settings, component: () => <p>extra view</p> }];
    const { rerender, container } = render(<AccountManagementComponent viewItems={[]} />, { wrapper: Providers });
    expect({ entries: entries(), rule: container.querySelector("hr") !== null }).toEqual({ entries: ["Account", "Security", "Subscription"], rule: false });

    rerender(<AccountManagementComponent viewItems={extra} />);
    expect({ entries: entries(), rule: container.querySelector("hr") !== null }).toEqual({ entries: ["Account", "Security", "Subscription", "UI Settings"], rule: true });

    fireEvent.click(screen.getByRole("button", { name: "UI Settings" }));
    expect({ extra: screen.queryByText("extra view") !== null, sections: container.querySelectorAll("section").length }).toEqual({ extra: true, sections: 0 });
    fireEvent.click(screen.getByRole("button", { name: "Security" }));
    expect([...container.querySelectorAll("section")].map((section) => section.id)).toEqual(["account", "security", "subscription"]);
  });
});

describe("the avatar", () => {
  it("draws the account's initials without a picture and after its picture fails to load", () => {
    setStorage("account", { id: "a", name: "Grace Brewster Hopper", avatar: "http://127.0.0.1:1/blobs/gone.png" });
    const { container } = render(<AvatarIcon width={10} />, { wrapper: Providers });
    const avatar = screen.getByTestId("avatar");
    expect([avatar.style.width, avatar.style.fontSize, container.querySelector("img")?.getAttribute("src")]).toEqual(["40px", "13.333333px", "http://127.0.0.1:1/blobs/gone.png"]);
    fireEvent.error(container.querySelector("img")!);
    expect([container.querySelector("img"), avatar.textContent]).toEqual([null, "GB"]);
  });

  it("shows a given picture over the account's own", () => {
    setStorage("account", { id: "a", name: "Plato", avatar: null });
    const { container, rerender } = render(<AvatarIcon width={30} />, { wrapper: Providers });
    expect(screen.getByTestId("avatar").textContent).toBe("P");
    rerender(<AvatarIcon width={30} icon="blob:local" />);
    expect(container.querySelector("img")?.getAttribute("src")).toBe("blob:local");
  });
});
