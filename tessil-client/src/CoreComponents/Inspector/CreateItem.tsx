/** The preview of the pending style preset that follows the pointer; the pickers subsystem draws it. */
export function CreateItem() {
  return null;
}
