import { relaunch, restartApplication } from "../host";
import { restartFailureText } from "./failures";

/** How one restart attempt ended, when it returned at all: a successful restart ends the page. */
export type RestartAttempt = { restarted: true } | { restarted: false; failures: [relaunch: string, restartApplication: string] };

/**
 * One restart attempt: the shell's relaunch first, else the host's own `restart_application`
 * (it waits 500 ms, then starts the program anew). Either ends the whole process with every
 * window; the answer arrives only where the process goes on.
 */
export async function attemptRestart(): Promise<RestartAttempt> {
  let relaunchFailure: string;
  try {
    await relaunch();
    return { restarted: true };
  } catch (failure) {
    relaunchFailure = restartFailureText(failure);
    console.warn("Relaunch failed, trying restart_application:", failure);
  }
  try {
    await restartApplication();
    return { restarted: true };
  } catch (failure) {
    return { restarted: false, failures: [relaunchFailure, restartFailureText(failure)] };
  }
}
