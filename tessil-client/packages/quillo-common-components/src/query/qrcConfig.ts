/** What the program hands the package at start: its own write hook, used by the account kit. */
export interface QRCConfig {
  useMutateHook?: (...args: never[]) => unknown;
}

let config: QRCConfig = {};

export function setQRCConfig(next: QRCConfig): void {
  config = { ...config, ...next };
}

export function getQRCConfig(): QRCConfig {
  return config;
}
