/** The step bar of the active sequence, shown under the action bar; the sequence tools draw it. */
export function SequenceBar() {
  return null;
}
