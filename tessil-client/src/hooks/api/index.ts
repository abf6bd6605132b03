export { useGet, fetchServiceData, useIsOnline } from "./useGet";
export { useMutate } from "./useMutate";
export { useMutateWithKeepAlive, runKeepAliveWrite, KEEPALIVE_BODY_LIMIT } from "./useMutateWithKeepAlive";
export * from "./auth";
export * from "./maps";
export * from "./folders";
export * from "./user";
export { useClientDashboardMutation } from "./useClientDashboardMutation";
