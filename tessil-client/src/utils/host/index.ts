export { RUNNING_IN_HOST } from "quillo-common-components";
export * from "./bridge";
export * from "./commands";
export * from "./contract";
export * from "./events";
export * from "./openAppRouteInNewWindow";
export * from "./services";
