/** The preview box that follows the pointer in area-creation mode; the areas subsystem draws it. */
export function CreateArea(_props: { hideBox: boolean }) {
  return null;
}
