/** The signed-out window's page: sign-in, registration and password reset. */
export function DesktopEntry() {
  return <main data-testid="desktop-entry" className="h-full w-full" />;
}

/** Signing in through a magic link. */
export function DesktopEntryMagicLink() {
  return <main data-testid="desktop-entry-magic-link" className="h-full w-full" />;
}
