/**
 * Minimal views of the map's entities, each absolutely placed at its world position inside
 * the content layer, until the entity renderers draw them. They carry the identifiers,
 * classes and data attributes that selection, drops and the lost-in-space probe read.
 */
import { memo } from "react";
import { useSnapshot, type Snapshot } from "valtio";
import { cGeneralElClassName } from "../../../stores/constants";
import { currentMapContentStore } from "../../../stores/mapStore";
import type { AreaData, ItemData, PreviewData, StackData } from "../../../stores/types";

const NoteView = memo(function NoteView({ item, stack }: { item: Snapshot<ItemData>; stack: Snapshot<StackData> }) {
  const selectable = item.role === "Default" ? " selectable-target selectable" : "";
  return (
    <div className="placeholder-note-wrapper">
      <div
        id={item.itemId}
        className={`placeholder-note${selectable}`}
        data-parentid={stack.stackId}
        data-encompassing-area={stack.isContainedInArea || "none"}
        style={{ width: item.style?.customWidth ?? 250, minHeight: 24, padding: "2px 6px", color: "white", background: "rgba(255,255,255,0.08)" }}
      >
        {item.content?.textContent ?? ""}
      </div>
    </div>
  );
});

export const StackView = memo(function StackView({ stack }: { stack: Snapshot<StackData> }) {
  return (
    <div
      id={stack.stackId}
      className={`${cGeneralElClassName} stack`}
      data-contained-area-id={stack.isContainedInArea || "none"}
      style={{ position: "absolute", left: stack.position.x, top: stack.position.y, padding: "18px 12px" }}
    >
      {stack.items.map((item) => (
        <NoteView key={item.itemId} item={item} stack={stack} />
      ))}
    </div>
  );
});

export const AreaView = memo(function AreaView({ area }: { area: Snapshot<AreaData> }) {
  return (
    <div
      id={area.areaId}
      className={`selectable-target ${cGeneralElClassName}`}
      style={{
        position: "absolute",
        left: area.position.x,
        top: area.position.y,
        width: area.size.width,
        height: area.size.height,
        border: "1px solid rgba(255,255,255,0.3)",
      }}
    />
  );
});

export const PreviewView = memo(function PreviewView({ preview }: { preview: Snapshot<PreviewData> }) {
  return (
    <div
      id={preview.previewId}
      className={cGeneralElClassName}
      style={{
        position: "absolute",
        left: preview.position.x,
        top: preview.position.y,
        width: preview.size.width,
        height: preview.size.height,
        background: "rgba(255,255,255,0.05)",
      }}
    />
  );
});

/** The map's content as a snapshot: views re-render only for the entities that changed. */
function useContent(mapId: string) {
  return useSnapshot(currentMapContentStore)[mapId]?.value;
}

export function RenderStacks({ mapId }: { mapId: string }) {
  const stacks = useContent(mapId)?.stacks ?? [];
  return stacks.map((stack) => <StackView key={stack.stackId} stack={stack} />);
}

export function RenderPreviews({ mapId }: { mapId: string }) {
  const previews = useContent(mapId)?.previews ?? [];
  return previews.map((preview) => <PreviewView key={preview.previewId} preview={preview} />);
}

export function RenderAreas({ mapId }: { mapId: string }) {
  const areas = useContent(mapId)?.areas ?? [];
  return areas.map((area) => <AreaView key={area.areaId} area={area} />);
}

/** Connections are drawn by their renderer; nothing stands in for them. */
export function RenderConnections(_props: { mapId: string }) {
  return null;
}
