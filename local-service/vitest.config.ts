import { defineConfig } from "vitest/config";

export default defineConfig({
  test: {
    include: ["test/**/*.test.ts"],
    environment: "node",
    // scrypt and large uploads are CPU-bound; a loaded machine must not turn them into failures.
    testTimeout: 30_000,
  },
});
