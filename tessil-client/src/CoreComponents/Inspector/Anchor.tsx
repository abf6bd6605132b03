/** The anchored pop-up host inside the content layer; the inspector draws it. */
export function Anchor() {
  return null;
}
