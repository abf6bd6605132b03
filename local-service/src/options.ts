import { DEFAULT_ACCESS_TTL_SECONDS, DEFAULT_REFRESH_TTL_SECONDS } from "./context.js";

export interface ServiceOptions {
  port: number;
  db: string;
  /** Origins allowed to call with credentials, besides the desktop app's own. */
  allowOrigins: string[];
  accessTtlSeconds: number;
  refreshTtlSeconds: number;
  /** Folder that receives mails as files; without it mails are dropped. */
  outbox?: string;
  /** Folder of the update manifest (latest.json) and packages; without it no update is offered. */
  updates?: string;
  /** Create the demo account at the first start. */
  demoAccount: boolean;
  /** Give the demo account a new password and print it. */
  resetDemoPassword: boolean;
  /** The key the feature-flag client must present. */
  flagClientKey?: string;
  /** JSON object of flag name → boolean. */
  flagsFile?: string;
}

const USAGE = "options: --port <n> --db <file|:memory:> --allow-origin <origin> --access-ttl <s> --refresh-ttl <s> --outbox <dir> --updates <dir> --demo-account --reset-demo-password --flag-client-key <key> --flags <file>";

function seconds(flag: string, value: string | undefined): number {
  const n = Number(value);
  if (!Number.isInteger(n) || n <= 0) throw new Error(`${flag} needs a whole number of seconds, got ${value}`);
  return n;
}

/**
 * Reads `--port <n>` (0 picks a free port), `--db <file|:memory:>`, repeated `--allow-origin <origin>`,
 * the token lifetimes `--access-ttl` and `--refresh-ttl` in seconds, `--outbox <dir>`, `--updates <dir>`,
 * `--demo-account`, `--reset-demo-password`, and the feature-flag interface's `--flag-client-key <key>`
 * and `--flags <file>`.
 */
export function parseOptions(argv: readonly string[]): ServiceOptions {
  const options: ServiceOptions = {
    port: 8787,
    db: ":memory:",
    allowOrigins: [],
    accessTtlSeconds: DEFAULT_ACCESS_TTL_SECONDS,
    refreshTtlSeconds: DEFAULT_REFRESH_TTL_SECONDS,
    demoAccount: false,
    resetDemoPassword: false,
  };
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
      case "--access-ttl":
        options.accessTtlSeconds = seconds(flag, value);
        i++;
        break;
      case "--refresh-ttl":
        options.refreshTtlSeconds = seconds(flag, value);
        i++;
        break;
      case "--outbox":
        if (!value) throw new Error("--outbox needs a folder");
        options.outbox = value;
        i++;
        break;
      case "--updates":
        if (!value) throw new Error("--updates needs a folder");
        options.updates = value;
        i++;
        break;
      case "--flag-client-key":
        if (!value) throw new Error("--flag-client-key needs a key");
        options.flagClientKey = value;
        i++;
        break;
      case "--flags":
        if (!value) throw new Error("--flags needs a file");
        options.flagsFile = value;
        i++;
        break;
      case "--demo-account":
        options.demoAccount = true;
        break;
      case "--reset-demo-password":
        options.resetDemoPassword = true;
        break;
      default:
        throw new Error(`unknown option ${flag} (${USAGE})`);
    }
  }
  return options;
}
