/** The map's copy and paste, as the canvas's clipboard listeners call them. */
export { handleCopy, handlePastev2 } from "../../utils/copyCutAndPaste";
