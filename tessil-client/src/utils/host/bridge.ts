import type { HostCommand, HostInternals, ServiceCommand } from "./contract";

export const NOT_IN_HOST_ERROR = "Not running in the desktop host";

function internals(): HostInternals | undefined {
  return typeof window === "undefined" ? undefined : window.__TESSIL_INTERNALS__;
}

/** Invokes a host command or desktop service; rejects with the host's plain error text. */
export function invoke<T = unknown>(
  cmd: HostCommand | ServiceCommand,
  args: Record<string, unknown> = {},
): Promise<T> {
  const host = internals();
  if (!host) return Promise.reject(NOT_IN_HOST_ERROR);
  return host.invoke(cmd, args) as Promise<T>;
}

/** The label of the window this page runs in, or undefined outside the host. */
export function currentWindowLabel(): string | undefined {
  return internals()?.label;
}

/** A one-way channel from the host: `id` goes in the command's args, messages reach `onMessage`. */
export function openChannel<T>(onMessage: (message: T) => void): number {
  const host = internals();
  if (!host) throw new Error(NOT_IN_HOST_ERROR);
  return host.transformCallback((payload) => onMessage(payload as T));
}
