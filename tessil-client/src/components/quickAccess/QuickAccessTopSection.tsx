/** The current daily-notes and tasks entries of the quick-access panel; the quick-access module fills this in. */
export function QuickAccessTopSection() {
  return null;
}
