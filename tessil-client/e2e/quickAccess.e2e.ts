import axios from "axios";
import type { Page, Route } from "playwright-core";
import { afterEach, describe, expect, inject, it } from "vitest";
import { openBrowser, type Browser } from "./harness/browser";
import { openModulePage, withPageModule } from "./harness/modules";
import { registerAccount, storeSessionInPage } from "./support/session";

const HARNESS = "/e2e/support/quickAccessHarness.tsx";
const MONTHS = ["Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"];

interface ShownState {
  items: ({ mapId?: string; name?: string; icon: { name: string } } | null)[];
  record: Record<"currentDailyNotes" | "currentTasks", { month: string; emoji: string | null; isCreated: boolean }>;
  pathname: string;
}

let browser: Browser | undefined;
afterEach(async () => {
  await browser?.close();
  browser = undefined;
});

const shown = async (page: Page): Promise<ShownState> => JSON.parse((await page.getByTestId("quick-access-state").textContent()) ?? "null");

/**
 * Moves the service's clock to the page's: creation times the service stamps after `from` read
 * as `to` in the answers the page gets, as if both ran on the same day.
 */
async function shiftServiceClock(page: Page, from: number, to: Date) {
  const shift = (value: unknown): unknown => {
    if (Array.isArray(value)) return value.map(shift);
    if (value === null || typeof value !== "object") return value;
    return Object.fromEntries(
      Object.entries(value).map(([key, inner]) =>
        key === "createdAt" && typeof inner === "string" && Date.parse(inner) >= from ? [key, to.toISOString()] : [key, shift(inner)],
      ),
    );
  };
  const rewrite = async (route: Route) => {
    const answer = await route.fetch();
    const text = await answer.text();
    let body: unknown;
    try {
      body = JSON.parse(text);
    } catch {
      return route.fulfill({ response: answer });
    }
    return route.fulfill({ response: answer, body: JSON.stringify(shift(body)) });
  };
  await page.route(/\/api\/folder\/structure/, rewrite);
  await page.route(/\/api\/folder\/[^/]+\/map$/, rewrite);
}

describe("the daily-notes section on the first day of a month", () => {
  it("shows the placeholder, creates the month's map once in the typed folder and shows it", async () => {
    const serviceUrl = inject("serviceUrl");
    const account = await registerAccount(serviceUrl);
    const auth = { headers: { Authorization: `Bearer ${account.tokens.access.token}` } };
    const tree = await axios.get(`${serviceUrl}/api/folder/structure`, auth);
    const daily = (tree.data.data.root.folders as { folderId: string; folderType: string | null }[]).find((folder) => folder.folderType === "currentDailyNotes")!;
    // Last month's map, as the service stamped it today; the page lives on the 1st of the next month.
    const now = new Date();
    await axios.post(`${serviceUrl}/api/folder/${daily.folderId}/map`, { name: `Daily Notes 📔- ${MONTHS[now.getUTCMonth()]} ${now.getUTCFullYear()} - Part 1 🎉` }, auth);
    const madeBefore = Date.now() + 1;
    const firstOfNextMonth = new Date(Date.UTC(now.getUTCFullYear(), now.getUTCMonth() + 1, 1, 10));
    const month = MONTHS[firstOfNextMonth.getUTCMonth()]!;

    browser = await openBrowser({ services: { webService: serviceUrl }, timezoneId: "UTC" });
    const { page } = browser;
    await page.clock.setFixedTime(firstOfNextMonth);
    await shiftServiceClock(page, madeBefore, firstOfNextMonth);
    const creations: { url: string; body: Record<string, unknown> }[] = [];
    page.on("request", (request) => {
      if (request.method() === "POST" && /\/api\/folder\/[^/]+\/map$/.test(request.url())) creations.push({ url: request.url(), body: request.postDataJSON() });
    });
    await openModulePage(page, inject("devUrl"), HARNESS);
    await storeSessionInPage(page, account);
    await withPageModule(page, HARNESS, (harness: typeof import("./support/quickAccessHarness")) => harness.mount());

    // The placeholder of a month without a map, with this month's record.
    await expect.poll(async () => (await shown(page)).items[0]?.mapId).toBe("currentDailyNotes");
    const before = await shown(page);
    const emoji = before.record.currentDailyNotes.emoji!;
    expect(before.items[0]).toEqual({ icon: { name: emoji, type: "emoji", color: "" }, mapId: "currentDailyNotes", name: "Daily Notes", isInQuickAccess: false });
    expect(before.record.currentDailyNotes).toEqual({ month, emoji, isCreated: false });

    const created = page.waitForResponse((answer) => /\/api\/folder\/[^/]+\/map$/.test(answer.url()) && answer.request().method() === "POST");
    await page.getByTestId("section-currentDailyNotes").click();
    const mapId = ((await (await created).json()) as { data: { mapId: string } }).data.mapId;
    expect(creations).toEqual([
      {
        url: `${serviceUrl}/api/folder/${daily.folderId}/map`,
        body: expect.objectContaining({
          name: `Daily Notes 📔- ${month} ${firstOfNextMonth.getUTCFullYear()} - Part 1 ${emoji}`,
          icon: { name: emoji, type: "emoji", color: "" },
        }),
      },
    ]);
    await expect.poll(async () => (await shown(page)).pathname).toBe(`/map/${mapId}`);
    // Once the tree shows the new map it is the current one; a second click opens it, creating nothing.
    await expect.poll(async () => (await shown(page)).items[0]?.mapId).toBe(mapId);
    expect((await shown(page)).record.currentDailyNotes).toEqual({ month, emoji, isCreated: true });
    await page.getByTestId("section-currentDailyNotes").click();
    await expect.poll(() => page.evaluate(() => window.__TESSIL_BROWSER_HOST__!.windowOperations.map((call) => call.cmd))).toEqual(["open_last_map"]);
    expect(creations).toHaveLength(1);
  });
});
