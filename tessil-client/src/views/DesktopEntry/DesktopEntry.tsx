import { DesktopEntryPage } from "./DesktopEntryPage";

/** The signed-out window's page: sign-in, registration and password reset. */
export function DesktopEntry() {
  return (
    <main data-testid="desktop-entry" className="h-full w-full">
      <DesktopEntryPage />
    </main>
  );
}

/** The page that asks for a sign-in link by mail (the route's element). */
export { MagicLink as DesktopEntryMagicLink } from "./MagicLink";
