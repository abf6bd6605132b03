import type { ReactNode } from "react";

/** The map page's connection drawing context. */
export function ConnectionProvider({ children }: { children?: ReactNode }) {
  return <>{children}</>;
}
