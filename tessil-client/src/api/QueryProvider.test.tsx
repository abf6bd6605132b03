// @vitest-environment happy-dom
import { QueryClient, useQuery } from "@tanstack/react-query";
import { PersistQueryClientProvider, type PersistedClient, type Persister } from "@tanstack/react-query-persist-client";
import { render, waitFor } from "@testing-library/react";
import { describe, expect, it, vi } from "vitest";
import { persistOptions } from "./persister";

describe("reads while the persisted copy is restored", () => {
  it("hook reads wait for the restore; reads made through the cache do not", async () => {
    let finishRestore!: (client: PersistedClient | undefined) => void;
    const persister: Persister = {
      persistClient: vi.fn(),
      removeClient: vi.fn(),
      restoreClient: () => new Promise((done) => (finishRestore = done)),
    };
    const client = new QueryClient();
    const hookRead = vi.fn(async () => "from the hook");
    const Reader = () => {
      useQuery({ queryKey: ["user-settings"], queryFn: hookRead });
      return null;
    };
    render(
      <PersistQueryClientProvider client={client} persistOptions={persistOptions(persister)}>
        <Reader />
      </PersistQueryClientProvider>,
    );
    await expect(client.fetchQuery({ queryKey: ["user-style"], queryFn: async () => "loader" })).resolves.toBe("loader");
    expect(hookRead).not.toHaveBeenCalled();
    finishRestore(undefined);
    await waitFor(() => expect(hookRead).toHaveBeenCalledOnce());
  });
});
