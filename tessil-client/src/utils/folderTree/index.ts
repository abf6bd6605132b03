export { FolderObj } from "./FolderObj";
export * from "./treeFunctions";
export * from "./recency";
