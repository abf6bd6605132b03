import { describe, expect, it } from "vitest";
import { applyDownloadEvent, INITIAL_PROGRESS, megabytes } from "./downloadProgress";

const started = (contentLength: unknown) => ({ event: "Started", data: { contentLength } });
const chunk = (chunkLength: unknown) => ({ event: "Progress", data: { chunkLength } });
const finished = { event: "Finished" };
const MB = 1024 * 1024;

const replay = (events: unknown[]) => events.reduce(applyDownloadEvent, { ...INITIAL_PROGRESS, phase: "downloading" as const });

describe("download progress", () => {
  it.each([
    { case: "a third of 3 MB", events: [started(3 * MB), chunk(MB)], want: { downloaded: MB, contentLength: 3 * MB, percentage: 33, phase: "downloading" } },
    { case: "rounding to the nearest percent", events: [started(200), chunk(1)], want: { downloaded: 1, contentLength: 200, percentage: 1, phase: "downloading" } },
    { case: "an unknown length", events: [started(null), chunk(500)], want: { downloaded: 500, contentLength: 0, percentage: 0, phase: "downloading" } },
    { case: "0 bytes announced, then Finished", events: [started(0), chunk(MB), finished], want: { downloaded: MB, contentLength: 0, percentage: 100, phase: "installing" } },
    { case: "Progress before Started", events: [chunk(10), started(100)], want: { downloaded: 10, contentLength: 100, percentage: 0, phase: "downloading" } },
    { case: "more bytes than announced", events: [started(100), chunk(80), chunk(80)], want: { downloaded: 160, contentLength: 100, percentage: 100, phase: "downloading" } },
    {
      case: "negative, non-numeric and missing chunk lengths",
      events: [started(100), chunk(-50), chunk("50"), chunk(Number.NaN), { event: "Progress" }, chunk(25)],
      want: { downloaded: 25, contentLength: 100, percentage: 25, phase: "downloading" },
    },
    { case: "a negative announced length", events: [started(-1), chunk(10)], want: { downloaded: 10, contentLength: 0, percentage: 0, phase: "downloading" } },
    { case: "unknown and malformed events", events: [started(100), { event: "Paused" }, null, "Progress", chunk(50)], want: { downloaded: 50, contentLength: 100, percentage: 50, phase: "downloading" } },
  ])("$case", ({ events, want }) => {
    expect(replay(events)).toEqual(want);
  });

  it("shows sizes in MB with one decimal", () => {
    expect([megabytes(MB), megabytes(3 * MB), megabytes(0), megabytes(100 * MB)]).toEqual(["1.0 MB", "3.0 MB", "0.0 MB", "100.0 MB"]);
  });
});
