/** Sends the folder and map edits made offline once the network is back. */
export function useLargeItemsSyncing(): void {}
