/**
 * What the content layer holds, in drawing order: the note editor host, the stacks, the
 * previews, the areas, the connections and the anchored pop-up; it provides the renderers
 * with the entity views.
 */
import { memo } from "react";
import { Anchor } from "../Inspector/Anchor";
import { SlateProvider } from "../SlateEditor/SlateProvider";
import { contentViews } from "./renderers/contentViews";
import { EntityViewsContext } from "./renderers/entityViews";
import { RenderAreas } from "./renderers/RenderAreas";
import { RenderConnections } from "./renderers/RenderConnections";
import { RenderPreviews } from "./renderers/RenderPreviews";
import { RenderStacks } from "./renderers/RenderStacks";
import type { BandHandle } from "./selection/bandHandle";

export const ContentLayerChildren = memo(function ContentLayerChildren({ mapId, selectoRef }: { mapId: string; selectoRef?: BandHandle }) {
  return (
    <EntityViewsContext.Provider value={contentViews}>
      <SlateProvider />
      <RenderStacks mapId={mapId} selectoRef={selectoRef} />
      <RenderPreviews mapId={mapId} />
      <RenderAreas mapId={mapId} selectoRef={selectoRef} />
      <RenderConnections mapId={mapId} />
      <Anchor />
    </EntityViewsContext.Provider>
  );
});
