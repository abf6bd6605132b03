import { existsSync } from "node:fs";
import { fileURLToPath } from "node:url";
import type { TestProject } from "vitest/node";
import { startBuiltApp, startDevServer, startLocalService } from "./servers";

declare module "vitest" {
  export interface ProvidedContext {
    appUrl: string;
    devUrl: string;
    serviceUrl: string;
  }
}

export default async function setup(project: TestProject) {
  if (!existsSync(fileURLToPath(new URL("../../dist-test/index.html", import.meta.url)))) {
    throw new Error("the test build is missing: run `npm run build:test` first (make test does)");
  }
  const app = await startBuiltApp();
  const dev = await startDevServer();
  const service = await startLocalService([app.url, dev.url]);
  project.provide("appUrl", app.url);
  project.provide("devUrl", dev.url);
  project.provide("serviceUrl", service.url);
  return async () => {
    await service.stop();
    await dev.server.close();
    await new Promise<void>((done) => app.server.httpServer.close(() => done()));
  };
}
