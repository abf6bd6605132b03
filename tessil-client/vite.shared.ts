import { fileURLToPath } from "node:url";

/** Resolution shared by the app build, the unit tests and the browser tests. */
export const resolve = {
  alias: {
    "quillo-common-components": fileURLToPath(
      new URL("./packages/quillo-common-components/src/index.ts", import.meta.url),
    ),
  },
};

export const esbuild = { jsx: "automatic" as const };
