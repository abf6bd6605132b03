import { defineConfig } from "vite";
import tailwindcss from "@tailwindcss/vite";
import { fileURLToPath } from "node:url";
import { esbuild, resolve } from "./vite.shared";
import { iconLibraryPlugin } from "./tools/iconLibrary/vitePlugin";

// Modes: `production` is what the host embeds; `development` and `test` also carry the
// browser substitute of the host bridge so the app runs in plain Chromium.
export default defineConfig(({ mode }) => ({
  resolve,
  esbuild,
  plugins: [tailwindcss(), iconLibraryPlugin()],
  define: {
    __HOST_SUBSTITUTE__: JSON.stringify(mode !== "production"),
  },
  server: { host: "127.0.0.1", strictPort: false },
  preview: { host: "127.0.0.1" },
  build: {
    // "dist" is the production build the host embeds (CMake's TESSIL_FRONTEND_DIR).
    outDir: "dist",
    sourcemap: mode !== "production",
    chunkSizeWarningLimit: 4096,
    // The test build also carries the pages that browser tests and benchmarks render.
    rollupOptions: {
      input: mode === "test" ? testInputs : undefined,
      onwarn(warning, warn) {
        // Libraries mark their modules "use client" for server-rendering bundlers; in an
        // all-client bundle the directive means nothing, and rollup reports every one.
        if (warning.code === "MODULE_LEVEL_DIRECTIVE") return;
        warn(warning);
      },
    },
  },
}));

const testInputs = {
  main: fileURLToPath(new URL("./index.html", import.meta.url)),
  gallery: fileURLToPath(new URL("./src/testPages/gallery.html", import.meta.url)),
  helpers: fileURLToPath(new URL("./src/testPages/helpers.html", import.meta.url)),
  canvas: fileURLToPath(new URL("./src/testPages/canvas.html", import.meta.url)),
  picker: fileURLToPath(new URL("./src/testPages/picker.html", import.meta.url)),
};
