import { defineConfig } from "vite";
import { esbuild, resolve } from "./vite.shared";

// Modes: `production` is what the host embeds; `development` and `test` also carry the
// browser substitute of the host bridge so the app runs in plain Chromium.
export default defineConfig(({ mode }) => ({
  resolve,
  esbuild,
  define: {
    __HOST_SUBSTITUTE__: JSON.stringify(mode !== "production"),
  },
  server: { host: "127.0.0.1", strictPort: false },
  preview: { host: "127.0.0.1" },
  // "dist" is the production build the host embeds (CMake's TESSIL_FRONTEND_DIR).
  build: { outDir: "dist", sourcemap: mode !== "production", chunkSizeWarningLimit: 4096 },
}));
