export * from "./dates";
export * from "./enums";
export * from "./folder";
export * from "./map";
export * from "./richText";
export * from "./stores";
export * from "./draggables";
