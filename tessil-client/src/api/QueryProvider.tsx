import { PersistQueryClientProvider } from "@tanstack/react-query-persist-client";
import { useState, type ReactNode } from "react";
import { persistOptions } from "./persister";
import { QUERYCLIENT } from "./queryClient";

/** The window's query cache with its persisted copy; hook reads wait for the restore. */
export function QueryProvider({ children }: { children?: ReactNode }) {
  const [options] = useState(() => persistOptions());
  return (
    <PersistQueryClientProvider client={QUERYCLIENT} persistOptions={options}>
      {children}
    </PersistQueryClientProvider>
  );
}
