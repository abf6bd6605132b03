/**
 * What the dashboard benchmarks share: a folder of many maps seeded through the local service,
 * a signed-in page, and a count of the card components React ran, read from the commits its
 * development build reports.
 */
import axios from "axios";
import type { Page } from "playwright-core";
import { registerAccount, type TestAccount } from "../../e2e/harness/servers";
import { storeSessionInBuiltPage } from "../../e2e/support/session";

/** The component that draws one dashboard card. */
export const CARD_COMPONENT = "DrawnLargeItem";

export interface SeededFolder {
  account: TestAccount;
  folderId: string;
  mapIds: string[];
}

/** A new account with one folder of `maps` maps, each with a preview picture when `previewUrl` is given. */
export async function seedFolderOfMaps(serviceUrl: string, maps: number, previewUrl?: string): Promise<SeededFolder> {
  const account = await registerAccount(serviceUrl);
  const http = axios.create({ baseURL: serviceUrl, headers: { Authorization: `Bearer ${account.tokens.access.token}` }, adapter: "http" });
  const folder = await http.post("/api/folder", { name: `${maps} maps` });
  const folderId = folder.data.data.folderId as string;
  const mapIds: string[] = [];
  for (let start = 0; start < maps; start += 50) {
    const batch = await Promise.all(
      Array.from({ length: Math.min(50, maps - start) }, (_, i) =>
        http.post(`/api/folder/${folderId}/map`, {
          name: `Map number ${start + i}`,
          icon: { name: "🗺️", type: "emoji", color: "" },
          ...(previewUrl ? { mapPreview: { url: `${previewUrl}?n=${start + i}`, lastUpdated: new Date().toISOString() } } : {}),
        }),
      ),
    );
    mapIds.push(...batch.map((answer) => answer.data.data.mapId as string));
  }
  return { account, folderId, mapIds };
}

/** Signs the page in as `account` and opens `path` of the app. */
export async function signIn(page: Page, appUrl: string, account: TestAccount, path = "/dashboard") {
  await page.setViewportSize({ width: 1600, height: 1000 });
  await page.goto(`${appUrl}/desktop-entry`);
  await page.getByTestId("desktop-entry").waitFor();
  await storeSessionInBuiltPage(page, account);
  await page.goto(`${appUrl}${path}`);
}

interface CardRenders {
  cards: number;
  ids: string[];
}

/**
 * Counts the card components that ran in each commit, with the `id` each was drawn for,
 * through the hook React's development build reports commits to: a subtree whose child list
 * is the one of the previous tree was not visited, and a visited function component that ran
 * carries the "performed work" flag. Install before the page loads.
 */
export async function installCardRenderCounter(page: Page) {
  await page.addInitScript((cardName) => {
    const counter: { cards: number; ids: string[] } = { cards: 0, ids: [] };
    (window as unknown as { __cardRenders: typeof counter }).__cardRenders = counter;
    interface Fiber {
      type: unknown;
      flags: number;
      memoizedProps: { id?: unknown } | null;
      child: Fiber | null;
      sibling: Fiber | null;
      alternate: Fiber | null;
    }
    const PERFORMED_WORK = 1;
    const walk = (fiber: Fiber) => {
      for (let child = fiber.child; child; child = child.sibling) {
        if (typeof child.type === "function" && (child.type as { name?: string }).name === cardName && child.flags & PERFORMED_WORK) {
          counter.cards++;
          counter.ids.push(String(child.memoizedProps?.id));
        }
        if (!child.alternate || child.child !== child.alternate.child) walk(child);
      }
    };
    (window as unknown as { __REACT_DEVTOOLS_GLOBAL_HOOK__: object }).__REACT_DEVTOOLS_GLOBAL_HOOK__ = {
      supportsFiber: true,
      renderers: new Map(),
      inject: () => 1,
      onScheduleFiberRoot: () => {},
      onCommitFiberRoot: (_id: number, root: { current: Fiber }) => walk(root.current),
      onCommitFiberUnmount: () => {},
      onPostCommitFiberRoot: () => {},
    };
  }, CARD_COMPONENT);
}

/** Empties the count of card renders (none is kept on a page without the counter). */
export const resetCardRenders = (page: Page) =>
  page.evaluate(() => {
    const counter = (window as unknown as { __cardRenders?: CardRenders }).__cardRenders;
    if (!counter) return;
    counter.cards = 0;
    counter.ids = [];
  });

/** The card renders since the last reset; none on a page without the counter. */
export const cardRenders = (page: Page): Promise<CardRenders> =>
  page.evaluate(() => (window as unknown as { __cardRenders?: CardRenders }).__cardRenders ?? { cards: 0, ids: [] });
