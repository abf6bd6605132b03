/**
 * Which view draws each entity kind on the canvas. The content layer provides this table to
 * the renderers; a subsystem that brings its own view replaces its placeholder here.
 */
import { MemoConnection } from "../../Connections/MemoConnection";
import { Item } from "../../Item/Item";
import { Preview } from "../../preview/Preview";
import { AreaView } from "../placeholders/PlaceholderViews";
import type { EntityViews } from "./entityViews";

export const contentViews: EntityViews = {
  AREA: AreaView,
  CONNECTION: MemoConnection,
  PREVIEW: Preview,
  STACK: Item,
};

/** The stack's container, which draws its items through the renderers. */
export { Stack as StackView } from "../../stacks/Stack";
