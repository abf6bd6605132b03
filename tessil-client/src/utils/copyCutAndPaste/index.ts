export * from "./copyAndCut";
export * from "./paste";
