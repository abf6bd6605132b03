/** The list in which a sequence is chosen or created; the sequence tools draw it. */
export interface SequencePickerProps {
  isFromActionBar?: boolean;
  isHidingMapSequence?: boolean;
  isNoActiveSequence?: boolean;
  closeContextMenu?: () => void;
}

export function SequencePicker(_props: SequencePickerProps) {
  return null;
}
