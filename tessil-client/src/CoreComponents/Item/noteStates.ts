/**
 * What an item remembers between presses without redrawing: whether the resizer or a drag
 * holds it, and the pointer's client x at the last press and release on its content.
 */
export interface NoteStates {
  resizing: boolean;
  dragging: boolean;
  clickTracking: { mouseDownPos: number | null; mouseUpPos: number | null };
}

export const newNoteStates = (): NoteStates => ({ resizing: false, dragging: false, clickTracking: { mouseDownPos: null, mouseUpPos: null } });
