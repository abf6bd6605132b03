import { defineConfig } from "vitest/config";
import { esbuild, resolve } from "./vite.shared";
import TargetReporter from "./bench/support/targetReporter";
import { iconLibraryPlugin } from "./tools/iconLibrary/vitePlugin";

// `npm run bench`: the benchmarks under bench/, each median printed beside its target.
export default defineConfig({
  resolve,
  esbuild,
  // The test setup wires the app, which reaches the icon library's generated registry.
  plugins: [iconLibraryPlugin()],
  define: { __HOST_SUBSTITUTE__: "true" },
  test: {
    environment: "node",
    setupFiles: ["./src/test/setup.ts"],
    benchmark: {
      include: ["bench/**/*.bench.ts"],
      reporters: ["default", new TargetReporter()],
    },
  },
});
