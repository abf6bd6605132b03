import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { retryWithBackoff } from "./retry";
import { throttle } from "./throttle";

beforeEach(() => vi.useFakeTimers());
afterEach(() => vi.useRealTimers());

describe("retryWithBackoff", () => {
  it("waits 1000 ms then 2000 ms and returns the third try's success", async () => {
    const calls: number[] = [];
    const operation = vi.fn(async () => {
      calls.push(Date.now());
      if (calls.length < 3) throw new Error("down");
      return "ok";
    });
    const start = Date.now();
    const result = retryWithBackoff(operation);
    await vi.runAllTimersAsync();
    await expect(result).resolves.toBe("ok");
    expect(calls.map((t) => t - start)).toEqual([0, 1000, 3000]);
  });

  it("rethrows the last failure unchanged after exactly the configured tries", async () => {
    const failures = [new Error("first"), new Error("second"), new Error("third")];
    const operation = vi.fn(async () => {
      throw failures[operation.mock.calls.length - 1];
    });
    const result = retryWithBackoff(operation, 3);
    const caught = result.catch((error: unknown) => error);
    await vi.runAllTimersAsync();
    expect(await caught).toBe(failures[2]);
    expect(operation).toHaveBeenCalledTimes(3);
  });
});

describe("throttle", () => {
  it("runs only on the trailing edge with the last arguments", () => {
    const fn = vi.fn();
    const throttled = throttle(fn, 1000);
    throttled("t0");
    vi.advanceTimersByTime(200);
    throttled("t200");
    vi.advanceTimersByTime(700);
    throttled("t900");
    expect(fn).not.toHaveBeenCalled();
    vi.advanceTimersByTime(100); // 1000 ms
    expect(fn.mock.calls).toEqual([["t900"]]);
    vi.advanceTimersByTime(100); // 1100 ms
    throttled("t1100");
    vi.advanceTimersByTime(999);
    expect(fn).toHaveBeenCalledTimes(1);
    vi.advanceTimersByTime(1); // 2100 ms
    expect(fn.mock.calls).toEqual([["t900"], ["t1100"]]);
  });

  it("flush runs a queued call at once; cancel drops it", () => {
    const fn = vi.fn();
    const throttled = throttle(fn, 1000);
    throttled(1);
    throttled.flush();
    expect(fn.mock.calls).toEqual([[1]]);
    throttled(2);
    throttled.cancel();
    vi.advanceTimersByTime(2000);
    throttled.flush();
    expect(fn).toHaveBeenCalledTimes(1);
  });
});
