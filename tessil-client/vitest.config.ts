import { defineConfig } from "vitest/config";
import { esbuild, resolve } from "./vite.shared";
import { iconLibraryPlugin } from "./tools/iconLibrary/vitePlugin";

export default defineConfig({
  resolve,
  esbuild,
  plugins: [iconLibraryPlugin()],
  define: { __HOST_SUBSTITUTE__: "true" },
  test: {
    include: ["src/**/*.test.{ts,tsx}", "packages/**/*.test.{ts,tsx}"],
    environment: "node",
    setupFiles: ["./src/test/setup.ts"],
  },
});
