/** The hints over an empty map; the start-up feedback draws them. */
export function EmptyMapOverlay() {
  return null;
}
