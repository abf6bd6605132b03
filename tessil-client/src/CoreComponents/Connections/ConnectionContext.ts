/**
 * How the page asks for its connections to be measured again. The connection provider
 * around the map view hands out one function through both contexts, the same one on all of
 * its renders:
 * - `ConnectedNodesContext`: for what changes a note's size outside the content store (the
 *   note editor as the text grows, the note resize on every move);
 * - `ConnectionContext`: for what changes areas or several nodes at once (the area resize on
 *   every move, indenting the selection).
 * Calling it measures every connection again before the next paint and renders nothing but
 * the connection views whose drawing changed; its readers never render again for it, so a
 * reader may sit anywhere in the map view. Outside a provider the function does nothing.
 */
import { createContext } from "react";

export type RedrawConnections = () => void;

const nothing: RedrawConnections = () => {};

export const ConnectionContext = createContext<RedrawConnections>(nothing);
export const ConnectedNodesContext = createContext<RedrawConnections>(nothing);

/** The prefix of a node's anchor element id: "connectionAnchor" + the node's identifier. */
export const CONNECTIONANCHOR = "connectionAnchor";
