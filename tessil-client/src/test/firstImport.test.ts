// Every module of the stores and of the map operations loads as the first module of a fresh
// module registry: none depends on another having been imported before it (an import cycle
// would leave a binding uninitialised, depending on which module the entry imports first).
import { describe, expect, it, vi } from "vitest";

const modules = import.meta.glob(["../stores/**/*.ts", "../CoreComponents/CMS/*.ts", "!**/*.test.ts"]);

describe("a fresh module registry", () => {
  it("finds the modules", () => expect(Object.keys(modules).length).toBeGreaterThan(20));

  it.each(Object.keys(modules))("loads %s first", async (path) => {
    vi.resetModules();
    await expect(modules[path]!()).resolves.toBeDefined();
  });
});
