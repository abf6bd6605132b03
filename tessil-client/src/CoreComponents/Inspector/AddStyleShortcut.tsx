/** The add-style-shortcut form shown on the canvas; the inspector draws it. */
export function AddStyleShortcut() {
  return null;
}
