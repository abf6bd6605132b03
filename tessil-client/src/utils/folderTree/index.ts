export { FolderObj } from "./FolderObj";
export * from "./treeFunctions";
