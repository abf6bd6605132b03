import { buildApp } from "./app.js";
import { openDatabase } from "./db.js";
import { parseOptions } from "./options.js";

async function main(): Promise<void> {
  const options = parseOptions(process.argv.slice(2));
  const db = openDatabase(options.db);
  const app = buildApp({ db, allowOrigins: options.allowOrigins });
  const address = await app.listen({ host: "127.0.0.1", port: options.port });
  // First line of standard output: tests and scripts read the port from it.
  console.log(`listening on ${address}`);
  const stop = async () => {
    await app.close();
    db.close();
    process.exit(0);
  };
  process.on("SIGINT", stop);
  process.on("SIGTERM", stop);
}

main().catch((error: unknown) => {
  console.error(`local service failed to start: ${error instanceof Error ? error.message : String(error)}`);
  process.exit(1);
});
