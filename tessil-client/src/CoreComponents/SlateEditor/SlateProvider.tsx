/** The map page's one note editor, mounted first in the content layer; the notes subsystem draws it. */
export function SlateProvider() {
  return null;
}
