import { createContext } from "react";

/** Redraws the open map's connections, for operations that move their ends without moving stacks. */
export const ConnectionContext = createContext<() => void>(() => {});
