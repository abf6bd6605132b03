import { useSnapshot } from "valtio";
import { currentMapContentStore } from "../../stores/mapStore";
import type { Position } from "../../stores/types";

const box = (id: string, position: Position | undefined) => (
  <div
    key={id}
    id={id}
    className="MAPNODE selectable-target absolute h-8 w-24 rounded border border-white/30 bg-white/10"
    style={{ left: position?.x ?? 0, top: position?.y ?? 0 }}
  />
);

/** Marks where each stack, area and preview of the map sits, until the real canvas is mounted. */
export function PlaceholderCanvas({ mapId }: { mapId: string }) {
  const content = useSnapshot(currentMapContentStore)[mapId]?.value;
  if (!content) return null;
  return (
    <div className="relative h-full w-full overflow-hidden" data-testid="placeholder-canvas">
      {content.stacks.map((stack) => box(stack.stackId, stack.position))}
      {content.areas.map((area) => box(area.areaId, area.position))}
      {content.previews.map((preview) => box(preview.previewId, preview.position))}
    </div>
  );
}
