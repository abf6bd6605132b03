/** The connection view as the canvas draws it: drawn again only when its properties change. */
import { memo } from "react";
import { ConnectionV2 } from "./ConnectionV2";

export type { ConnectionViewProps } from "./ConnectionV2";

export const MemoConnection = memo(ConnectionV2);
