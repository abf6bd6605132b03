/** The action bar holder at the bottom of the map page; the map tools draw it. */
export function ActionBarContainer() {
  return null;
}
