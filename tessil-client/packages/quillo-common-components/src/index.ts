export { RUNNING_IN_HOST } from "./runningInHost";
