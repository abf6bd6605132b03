/**
 * The renderer main thread's CPU time per frame (style, layout, paint, commit) and per wheel
 * event during a traced wheel pan: thread time, so other processes on the machine do not count.
 */
import type { Page } from "playwright-core";
import { dispatchWheelPan } from "./wheelPan";

interface TraceEvent {
  name: string;
  ph: string;
  dur?: number;
  tdur?: number;
}

export async function mainThreadCost(page: Page, ms: number) {
  const cdp = await page.context().newCDPSession(page);
  const events: TraceEvent[] = [];
  cdp.on("Tracing.dataCollected", ({ value }) => events.push(...(value as unknown as TraceEvent[])));
  const complete = new Promise((resolve) => cdp.once("Tracing.tracingComplete", resolve));
  await cdp.send("Tracing.start", { categories: "devtools.timeline,blink,cc", transferMode: "ReportEvents" });
  await dispatchWheelPan(page, ms);
  await cdp.send("Tracing.end");
  await complete;
  await cdp.detach();
  const perCall = (name: string) => {
    const calls = events.filter((event) => event.name === name && event.ph === "X");
    return calls.reduce((sum, event) => sum + (event.tdur ?? event.dur ?? 0), 0) / 1000 / Math.max(1, calls.length);
  };
  return { frameMs: perCall("ProxyMain::BeginMainFrame"), paintMs: perCall("Blink.Paint.UpdateTime"), eventMs: perCall("EventDispatch") };
}
