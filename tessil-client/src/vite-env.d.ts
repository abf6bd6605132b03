/// <reference types="vite/client" />

/** True in development and test builds, which carry the browser substitute of the host bridge. */
declare const __HOST_SUBSTITUTE__: boolean;
