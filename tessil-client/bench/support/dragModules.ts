// The modules the drag-layer benchmark calls in the page (one import, so one instance each).
export * as clones from "../../src/CoreComponents/DragLayer/dragClones";
export * as refs from "../../src/stores/selectedContentRef";
export * as selection from "../../src/stores/selectionStore";
