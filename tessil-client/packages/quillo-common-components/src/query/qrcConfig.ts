/** What the program hands the package at start: its own write hook, used by the account kit. */
export interface QRCConfig {
  useMutateHook?: (...args: never[]) => unknown;
  /** The sign-in service's base address (the password change goes there). */
  signInServiceUrl?: string;
}

let config: QRCConfig = {};

export function setQRCConfig(next: QRCConfig): void {
  config = { ...config, ...next };
}

export function getQRCConfig(): QRCConfig {
  return config;
}
