/**
 * Which view draws each entity kind on the canvas. The content layer provides this table to
 * the renderers.
 */
import { MemoConnection } from "../../Connections/MemoConnection";
import { Item } from "../../Item/Item";
import { Area } from "../../Areas/Area";
import { Preview } from "../../preview/Preview";
import type { EntityViews } from "./entityViews";

export const contentViews: EntityViews = {
  AREA: Area,
  CONNECTION: MemoConnection,
  PREVIEW: Preview,
  STACK: Item,
};

/** The stack's container, which draws its items through the renderers. */
export { Stack as StackView } from "../../stacks/Stack";
