import { readFileSync } from "node:fs";
import { createRequire } from "node:module";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import type { Plugin } from "vite";
import { generateIconLibrary, type LibraryIcon } from "./generateIconLibrary";

/** Icons per lazily loaded chunk: a search's results usually sit in one or two of them. */
export const ICONS_PER_CHUNK = 64;

const REGISTRY_ID = "virtual:icon-registry";
const CHUNK_PREFIX = "virtual:icon-chunk/";
const iconComponentModule = fileURLToPath(new URL("../../src/components/iconLibrary/libraryIcon.tsx", import.meta.url));

function licenceNotices(): string {
  const require = createRequire(import.meta.url);
  const tabler = readFileSync(join(dirname(require.resolve("@tabler/icons/package.json")), "LICENSE"), "utf8");
  return [
    "Icon artwork of Tessil's icon library comes from these packages, under these licences.",
    "",
    "== @tabler/icons ==",
    tabler.trim(),
    "",
    "== @fluentui/svg-icons ==",
    "MIT License",
    "",
    "Copyright (c) Microsoft Corporation.",
    "",
    "Permission is hereby granted, free of charge, to any person obtaining a copy of this software and associated documentation files (the \"Software\"), to deal in the Software without restriction, including without limitation the rights to use, copy, modify, merge, publish, distribute, sublicense, and/or sell copies of the Software, and to permit persons to whom the Software is furnished to do so, subject to the following conditions:",
    "",
    "The above copyright notice and this permission notice shall be included in all copies or substantial portions of the Software.",
    "",
    "THE SOFTWARE IS PROVIDED \"AS IS\", WITHOUT WARRANTY OF ANY KIND, EXPRESS OR IMPLIED, INCLUDING BUT NOT LIMITED TO THE WARRANTIES OF MERCHANTABILITY, FITNESS FOR A PARTICULAR PURPOSE AND NONINFRINGEMENT. IN NO EVENT SHALL THE AUTHORS OR COPYRIGHT HOLDERS BE LIABLE FOR ANY CLAIM, DAMAGES OR OTHER LIABILITY, WHETHER IN AN ACTION OF CONTRACT, TORT OR OTHERWISE, ARISING FROM, OUT OF OR IN CONNECTION WITH THE SOFTWARE OR THE USE OR OTHER DEALINGS IN THE SOFTWARE.",
    "",
  ].join("\n");
}

/**
 * Serves the icon library as generated modules: a registry of names (no artwork) and chunks of
 * icon components loaded on demand. It also ships the artwork's licence notices with the build.
 */
export function iconLibraryPlugin(): Plugin {
  let icons: LibraryIcon[] | undefined;
  const library = () => (icons ??= generateIconLibrary());
  const chunkCount = () => Math.ceil(library().length / ICONS_PER_CHUNK);

  return {
    name: "tessil-icon-library",
    resolveId(id) {
      if (id === REGISTRY_ID || id.startsWith(CHUNK_PREFIX)) return `\0${id}`;
      return undefined;
    },
    load(id) {
      if (id === `\0${REGISTRY_ID}`) {
        const names = library().map((icon) => icon.name);
        const loaders = Array.from({ length: chunkCount() }, (_, i) => `() => import(${JSON.stringify(CHUNK_PREFIX + i)})`);
        return [
          `export const ICON_NAMES = ${JSON.stringify(names)};`,
          `export const ICONS_PER_CHUNK = ${ICONS_PER_CHUNK};`,
          `export const ICON_CHUNKS = [${loaders.join(",")}];`,
        ].join("\n");
      }
      if (id.startsWith(`\0${CHUNK_PREFIX}`)) {
        const index = Number(id.slice(CHUNK_PREFIX.length + 1));
        const members = library().slice(index * ICONS_PER_CHUNK, (index + 1) * ICONS_PER_CHUNK);
        const entries = members.map(
          (icon) => `${JSON.stringify(icon.name)}: libraryIcon(${JSON.stringify(icon.name)}, ${JSON.stringify(icon.drawing)}, ${JSON.stringify(icon.nodes)}${icon.underlay ? `, ${JSON.stringify(icon.underlay)}` : ""})`,
        );
        return `import { libraryIcon } from ${JSON.stringify(iconComponentModule)};\nexport default {\n${entries.join(",\n")}\n};\n`;
      }
      return undefined;
    },
    generateBundle() {
      this.emitFile({ type: "asset", fileName: "licenses/icon-artwork.txt", source: licenceNotices() });
    },
  };
}
