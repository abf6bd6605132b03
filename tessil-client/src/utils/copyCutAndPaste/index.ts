export * from "./copyAndCut";
