export interface ServiceOptions {
  port: number;
  db: string;
  /** Origins allowed to call with credentials, besides the desktop app's own. */
  allowOrigins: string[];
}

/** Reads `--port <n>` (0 picks a free port), `--db <file|:memory:>` and repeated `--allow-origin <origin>`. */
export function parseOptions(argv: readonly string[]): ServiceOptions {
  const options: ServiceOptions = { port: 8787, db: ":memory:", allowOrigins: [] };
  for (let i = 0; i < argv.length; i++) {
    const flag = argv[i];
    const value = argv[i + 1];
    switch (flag) {
      case "--port": {
        const port = Number(value);
        if (!Number.isInteger(port) || port < 0 || port > 65535) throw new Error(`--port needs a port number, got ${value}`);
        options.port = port;
        i++;
        break;
      }
      case "--db":
        if (!value) throw new Error("--db needs a file name or :memory:");
        options.db = value;
        i++;
        break;
      case "--allow-origin":
        if (!value || !/^[a-z][a-z0-9+.-]*:\/\/[^/\s]+$/i.test(value)) throw new Error(`--allow-origin needs an origin such as http://127.0.0.1:5173, got ${value}`);
        options.allowOrigins.push(value);
        i++;
        break;
      default:
        throw new Error(`unknown option ${flag}`);
    }
  }
  return options;
}
