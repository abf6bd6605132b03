/**
 * The drag-and-drop context of the whole page, mounted once at the root: the touch back end
 * with mouse events, starting at the first movement, and the drag layer drawn before the page.
 */
import type { ReactNode } from "react";
import { DndProvider } from "react-dnd";
import type { TouchBackendOptions } from "react-dnd-touch-backend";
import { CustomDragLayer } from "../CoreComponents/DragLayer/CustomDragLayer";
import { createMapTouchBackend } from "../CoreComponents/DragLayer/mapTouchBackend";

const BACKEND_OPTIONS: Partial<TouchBackendOptions> = { enableMouseEvents: true, delayTouchStart: 0, delayMouseStart: 0, touchSlop: 0 };

export function DragAndDropProvider({ children }: { children?: ReactNode }) {
  return (
    <DndProvider backend={createMapTouchBackend} options={BACKEND_OPTIONS}>
      <CustomDragLayer />
      {children}
    </DndProvider>
  );
}
