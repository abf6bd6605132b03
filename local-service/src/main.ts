import { chmodSync, closeSync, openSync } from "node:fs";
import { DEMO_EMAIL, ensureDemoAccount } from "./accounts/demo.js";
import { folderOutbox } from "./accounts/outbox.js";
import { buildApp, serviceContext } from "./app.js";
import { openDatabase } from "./db.js";
import { parseOptions } from "./options.js";

async function main(): Promise<void> {
  const options = parseOptions(process.argv.slice(2));
  // Everything the service writes (database, its journal, mails) is for its user only.
  process.umask(0o077);
  if (options.db !== ":memory:") {
    closeSync(openSync(options.db, "a", 0o600));
    chmodSync(options.db, 0o600);
  }
  const db = openDatabase(options.db);
  const appOptions = {
    db,
    allowOrigins: options.allowOrigins,
    accessTtlSeconds: options.accessTtlSeconds,
    refreshTtlSeconds: options.refreshTtlSeconds,
    outbox: options.outbox ? folderOutbox(options.outbox) : undefined,
    updates: options.updates,
    flagClientKey: options.flagClientKey,
    flagsFile: options.flagsFile,
  };
  const app = buildApp(appOptions);
  const ctx = serviceContext(appOptions);
  // A stop during start-up waits for it, so a new demo password is never set without being shown.
  let starting: Promise<void> = Promise.resolve();
  const stop = async () => {
    await starting.catch(() => {});
    await app.close();
    db.close();
    process.exit(0);
  };
  process.on("SIGINT", stop);
  process.on("SIGTERM", stop);
  starting = (async () => {
    const address = await app.listen({ host: "127.0.0.1", port: options.port });
    // First line of standard output: tests and scripts read the port from it.
    console.log(`listening on ${address}`);
    // Only once the service runs, so a start that fails never replaces a password unseen.
    const demoPassword = options.demoAccount || options.resetDemoPassword ? await ensureDemoAccount(ctx, options.resetDemoPassword) : undefined;
    if (demoPassword) {
      console.log(`demo account: ${DEMO_EMAIL} password: ${demoPassword} (shown this once; --reset-demo-password sets a new one)`);
    }
  })();
  await starting;
}

main().catch((error: unknown) => {
  console.error(`local service failed to start: ${error instanceof Error ? error.message : String(error)}`);
  process.exit(1);
});
