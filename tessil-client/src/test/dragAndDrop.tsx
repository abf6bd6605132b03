import type { ReactNode } from "react";
import { DndProvider } from "react-dnd";
import { TouchBackend } from "react-dnd-touch-backend";

/** The drag-and-drop context alone, for tests that look at what a view draws and nothing else. */
export function DragAndDropContext({ children }: { children?: ReactNode }) {
  return <DndProvider backend={TouchBackend} options={{ enableMouseEvents: true }}>{children}</DndProvider>;
}
