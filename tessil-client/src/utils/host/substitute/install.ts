import { BrowserHost, type BrowserHostOptions } from "./browserHost";

declare global {
  interface Window {
    /** The substitute itself, for tests to inspect and script. */
    __TESSIL_BROWSER_HOST__?: BrowserHost;
    /** Set by a test (before the page loads) to configure the substitute. */
    __TESSIL_BROWSER_HOST_OPTIONS__?: BrowserHostOptions;
    /** Set by a test (before the page loads) to keep the substitute out: a plain browser page. */
    __TESSIL_PLAIN_BROWSER__?: boolean;
  }
}

/**
 * Installs the substitute unless a real host already provided the bridge, the page was marked
 * plain, or this is a sub-frame: the host gives the bridge to the top frame only, so an
 * embedded page must not believe it runs in the host.
 */
export function installBrowserHost(): void {
  if (window.__TESSIL_INTERNALS__ || window.__TESSIL_PLAIN_BROWSER__ || window.top !== window.self) return;
  const host = new BrowserHost(window.__TESSIL_BROWSER_HOST_OPTIONS__);
  window.__TESSIL_INTERNALS__ = host;
  window.__TESSIL_BROWSER_HOST__ = host;
}
