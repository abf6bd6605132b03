/**
 * What the content layer holds, in drawing order: the note editor host, the stacks, the
 * previews, the areas, the connections and the anchored pop-up. The one place to swap in
 * the entity renderers.
 */
import { memo } from "react";
import { Anchor } from "../Inspector/Anchor";
import { SlateProvider } from "../SlateEditor/SlateProvider";
import { RenderAreas, RenderConnections, RenderPreviews, RenderStacks } from "./placeholders/PlaceholderViews";

export const ContentLayerChildren = memo(function ContentLayerChildren({ mapId }: { mapId: string }) {
  return (
    <>
      <SlateProvider />
      <RenderStacks mapId={mapId} />
      <RenderPreviews mapId={mapId} />
      <RenderAreas mapId={mapId} />
      <RenderConnections mapId={mapId} />
      <Anchor />
    </>
  );
});
