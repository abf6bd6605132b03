import { defineConfig } from "vitest/config";
import { esbuild, resolve } from "./vite.shared";

// Browser tests: Debian's Chromium driven by playwright-core. The global setup starts the
// local service, the Vite dev server (module-level checks) and a static server of the test
// build (whole-app flows), each on a free loopback port.
export default defineConfig({
  resolve,
  esbuild,
  test: {
    include: ["e2e/**/*.e2e.ts"],
    environment: "node",
    globalSetup: ["./e2e/harness/globalSetup.ts"],
    testTimeout: 60_000,
    hookTimeout: 120_000,
    fileParallelism: false,
    // A poll waits on the page and the local service, which a loaded machine slows down.
    expect: { poll: { timeout: 10_000 } },
  },
});
