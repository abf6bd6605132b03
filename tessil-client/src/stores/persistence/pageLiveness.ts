/**
 * Which pages of this profile are alive. Windows share storage, so what one window stored for
 * later may belong to a window that is still open (it sends it itself) or to one that is gone
 * (another window must send it). Each page holds a Web Lock named after its instance for as
 * long as it lives: the lock service knows exactly which pages are open, with no heartbeat to
 * time out. A reload keeps the tab's session storage, so the new page knows its predecessor's
 * instance and takes its entries over at once, even before the old page's lock is released.
 */
const SESSION_KEY = "tessil.pageInstance";
const LOCK_PREFIX = "tessil-page-";

const newInstanceId = (): string =>
  globalThis.crypto?.randomUUID?.() ?? `page-${Date.now().toString(36)}-${Math.random().toString(36).slice(2)}`;

export const PAGE_INSTANCE = newInstanceId();

function takePredecessor(): string | undefined {
  try {
    const previous = globalThis.sessionStorage?.getItem(SESSION_KEY) ?? undefined;
    globalThis.sessionStorage?.setItem(SESSION_KEY, PAGE_INSTANCE);
    return previous;
  } catch {
    return undefined;
  }
}

/** The page this tab showed before a reload or navigation, if any. */
export const PREDECESSOR_INSTANCE = takePredecessor();

const locks = (): LockManager | undefined => (typeof navigator === "undefined" ? undefined : navigator.locks);

// Held until the page goes; the lock service releases it then.
void locks()?.request(LOCK_PREFIX + PAGE_INSTANCE, () => new Promise<never>(() => {}));

/**
 * Whether a page instance is open now. Without a lock service every other page counts as
 * gone: one page per profile is all such a runtime can be trusted with.
 */
export async function isPageLive(): Promise<(instance: string) => boolean> {
  const manager = locks();
  if (!manager) return () => false;
  const { held = [] } = await manager.query();
  const names = new Set(held.map((lock) => lock.name));
  return (instance) => instance === PAGE_INSTANCE || names.has(LOCK_PREFIX + instance);
}
