import type { Page } from "playwright-core";

/**
 * Imports a module of the dev server into the page and calls `fn(module, arg)` there.
 * The page-side code is sent as text: the test runner rewrites a literal `import()` in
 * test files, which would not run in the page.
 */
export async function withPageModule<M, A, R>(
  page: Page,
  modulePath: string,
  fn: (module: M, arg: A) => R | Promise<R>,
  arg?: A,
): Promise<R> {
  const script = `(async () => {
    const module = await import(${JSON.stringify(modulePath)});
    return (${fn.toString()})(module, ${JSON.stringify(arg ?? null)});
  })()`;
  return (await page.evaluate(script)) as R;
}

/**
 * Opens a dev-server page once `modulePath` can be imported into it: the dev server may reload
 * the page once while it bundles the module's dependencies, and a test must not act before that.
 */
export async function openModulePage(page: Page, url: string, modulePath: string): Promise<void> {
  await page.goto(url);
  await withPageModule(page, modulePath, () => null).catch(() => page.waitForLoadState());
  await page.waitForLoadState("networkidle");
}
