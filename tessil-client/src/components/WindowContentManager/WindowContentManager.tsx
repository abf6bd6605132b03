/** Routes a freshly opened window to what its window type asks for. */
export function WindowContentManager() {
  return null;
}
