/**
 * The developer self-test of the update system, installed on the page's global object when
 * this module loads (the page entry imports it for that side effect). From the script console:
 * `testUpdateSystem.run()` prints a report, `testUpdateSystem.runSilent()` returns it, and
 * `testUpdateSystem.testRestart()` restarts the application the way the update card does.
 */
import { checkForUpdate, debugUpdateSystem, RUNNING_IN_HOST } from "../host";
import { restartFailureText } from "./failures";
import { attemptRestart } from "./restart";

export interface UpdateSystemTestResult {
  /** All five points hold. */
  success: boolean;
  results: {
    /** The page runs inside the desktop host. */
    inHost: boolean;
    /** The updater's check answers. */
    updateCheck: boolean;
    /** The relaunch and restart operations can be loaded. */
    processOperations: boolean;
    /** The host's `debug_update_system` answers. */
    debugCommand: boolean;
    /** At least one restart method is available. */
    permissions: boolean;
  };
  details: string[];
  errors: string[];
}

export interface RestartTestResult {
  restarted: boolean;
  message: string;
}

export const MANUAL_RESTART_NEEDED = "All automatic restart methods failed. Please restart manually.";

/** Runs every point of the self-test; it checks for an update but installs and restarts nothing. */
export async function runUpdateSystemTest(): Promise<UpdateSystemTestResult> {
  const results = { inHost: false, updateCheck: false, processOperations: false, debugCommand: false, permissions: false };
  const details: string[] = [];
  const errors: string[] = [];
  const done = () => ({ success: Object.values(results).every(Boolean), results, details, errors });

  results.inHost = RUNNING_IN_HOST;
  if (!results.inHost) {
    errors.push("Not running inside the desktop host: the update system is not available");
    return done();
  }
  details.push("Running inside the desktop host");

  try {
    const found = await checkForUpdate();
    results.updateCheck = true;
    details.push(found ? `Update check works: version ${found.version} is available` : "Update check works: no update available");
  } catch (failure) {
    errors.push(`Update check failed: ${restartFailureText(failure)}`);
  }

  try {
    const services = await import("../host/services");
    const commands = await import("../host/commands");
    results.processOperations = typeof services.relaunch === "function" && typeof commands.restartApplication === "function";
    details.push("Process operations loaded");
  } catch (failure) {
    errors.push(`Process operations could not be loaded: ${String(failure)}`);
  }

  try {
    const report = await debugUpdateSystem();
    results.debugCommand = true;
    details.push(`Host report: ${report}`);
  } catch (failure) {
    errors.push(`debug_update_system failed: ${restartFailureText(failure)}`);
  }

  // The shell's relaunch needs the process operations; restart_application needs only the host
  // to answer its own commands.
  results.permissions = results.processOperations || results.debugCommand;
  if (results.permissions) details.push("At least one restart method is available");
  else errors.push("No restart method is available");
  return done();
}

/** Runs the self-test and prints its report with a summary. */
export async function run(): Promise<UpdateSystemTestResult> {
  const result = await runUpdateSystemTest();
  const passed = Object.values(result.results).filter(Boolean).length;
  console.log("🔧 Update system self-test");
  for (const [point, ok] of Object.entries(result.results)) console.log(`${ok ? "✅" : "❌"} ${point}`);
  for (const line of result.details) console.log(`  ${line}`);
  for (const line of result.errors) console.error(`  ${line}`);
  console.log(`${result.success ? "✅" : "❌"} ${passed}/5 checks passed`);
  return result;
}

/** Restarts the application as the update card does; answers only when no method worked. */
export async function testRestart(): Promise<RestartTestResult> {
  console.log("🔄 Testing the application restart...");
  const attempt = await attemptRestart();
  if (attempt.restarted) return { restarted: true, message: "Restarting" };
  console.error(MANUAL_RESTART_NEEDED, ...attempt.failures);
  return { restarted: false, message: MANUAL_RESTART_NEEDED };
}

declare global {
  interface Window {
    /** The update self-test, for developers at the script console. */
    testUpdateSystem?: {
      run: typeof run;
      runSilent: typeof runUpdateSystemTest;
      testRestart: typeof testRestart;
    };
  }
}

if (typeof window !== "undefined") {
  window.testUpdateSystem = { run, runSilent: runUpdateSystemTest, testRestart };
  console.log(
    "🔧 Update self-test: testUpdateSystem.run() prints a report, testUpdateSystem.runSilent() returns it, testUpdateSystem.testRestart() restarts the application",
  );
}
