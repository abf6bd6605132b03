import { newUuid } from "../helpers/uuid";

/** "preview_" + UUID. */
export const createNewPreviewId = (): string => `preview_${newUuid()}`;
