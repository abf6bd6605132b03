/** The folder named exactly this is the tasks folder of the folder page: no creation in it, no drag of it, no drop into it. */
export const TASKS_FOLDER_NAME = "Tasks";
