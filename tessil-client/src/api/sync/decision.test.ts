import { describe, expect, it } from "vitest";
import { compareLastSyncAndLastInteractionOfBothMaps } from "./decision";

const T1 = "2026-03-01T10:00:00.000Z";
const T2 = "2026-03-01T11:00:00.000Z";

describe("compareLastSyncAndLastInteractionOfBothMaps", () => {
  it.each([
    // local lastInteraction, service lastInteraction, service lastSync, local lastSync
    ["equal stamps on both sides", T1, T1, T1, T1, "IDLE"],
    ["only local changes", T2, T1, T1, T1, "SAVEMAP"],
    ["only service changes", T1, T2, T1, T1, "LOADMAP"],
    ["both changed", T2, T2, T1, T1, "MERGEMAPS"],
    ["missing local lastSync is time 0", T1, T1, T1, undefined, "LOADMAP"],
    ["dates as values", new Date(T1), new Date(T1), new Date(T1), new Date(T1), "IDLE"],
    ["values and text mixed", new Date(T2), T1, T1, new Date(T1), "SAVEMAP"],
    ["a local stamp that is not a date is a change", "yesterday", T1, T1, T1, "SAVEMAP"],
    ["a service stamp that is not a date is a change", T1, "soon", T1, T1, "LOADMAP"],
    ["an unreadable local lastSync is a change", T1, T1, T1, "n/a", "LOADMAP"],
    ["nothing readable anywhere", "x", "y", "z", "w", "MERGEMAPS"],
  ] as const)("%s", (_, localInteraction, serviceInteraction, serviceSync, localSync, expected) => {
    expect(compareLastSyncAndLastInteractionOfBothMaps(localInteraction, serviceInteraction, serviceSync, localSync)).toBe(expected);
  });
});
