/** Stacks leaving the areas they lay in. */
import type { TActionType } from "../CMS/actions";
import { recordChange, type TAction } from "../CMS/actions";
import { getAreaData } from "../CMS/lookups";
import { groupArrayByField } from "../../utils/helpers/groupArrayByField";
import { setField } from "../../stores/entityValues";

/** A stack that leaves the area it lay in. */
export interface AreaAndEncompStacks {
  areaID: string;
  stackID: string;
}

/**
 * Takes each stack out of its area's `encompassingStacks`; an area left without stacks is
 * no longer an area-and-stack. One record per area found, in order of first appearance.
 */
export function removeStaleStackIDs(pairs: readonly AreaAndEncompStacks[], actionType: TActionType): TAction[] {
  const actions: TAction[] = [];
  for (const [areaId, group] of groupArrayByField(pairs, "areaID")) {
    const { area } = getAreaData(areaId);
    if (!area) continue;
    const leaving = new Set(group.map((pair) => pair.stackID));
    const record = recordChange("AREA", actionType, area, () => {
      setField(area, "encompassingStacks", area.encompassingStacks.filter((id) => !leaving.has(id)));
      if (area.encompassingStacks.length === 0) setField(area, "isAreaAndStack", false);
    });
    actions.push(record);
  }
  return actions;
}
