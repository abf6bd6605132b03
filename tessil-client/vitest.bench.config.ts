import { defineConfig } from "vitest/config";
import { esbuild, resolve } from "./vite.shared";
import TargetReporter from "./bench/support/targetReporter";
import { iconLibraryPlugin } from "./tools/iconLibrary/vitePlugin";

// `npm run bench`: the benchmarks under bench/, each median printed beside its target.
export default defineConfig({
  resolve,
  esbuild,
  // The shared service package re-exports the icon library, whose registry this plugin provides.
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
