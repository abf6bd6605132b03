/** The map page's back button; the dashboard screens draw it. */
export function BackButton() {
  return null;
}
