/**
 * Applies a history step to the open map: backwards (undo) or forwards (redo). Entities are
 * found where they are now; re-created ones go to the end of their lists. A changed entity
 * is brought to its recorded state in place, replacing only the fields that differ (records
 * share the entities' immutable values, so unchanged fields are the same values); change
 * tracking records it like any edit. The
 * deleted-data record follows the lists: what a step removes is tracked as deleted, what
 * it re-creates is withdrawn from it (and recorded as set).
 */
import type { ContentKind, MapContentData, Name } from "../../stores/types";
import { generalStore } from "../../stores/generalStore";
import { getMapContent } from "../../stores/mapDocument";
import { storeEntities } from "../../stores/entityValues";
import { applyInPlace, filterArrayWithKey } from "../../utils/helpers/ValtioUtils";
import { trackDeletedData, withdrawDeletedData } from "../../utils/mapStoreFN/trackingChanges";
import { ID_FIELD_OF, type ContentEntity, type TStep } from "./actions";
import { getAreaData, getStackData } from "./lookups";

const LIST_OF: Readonly<Record<Name, ContentKind>> = {
  STACK: "stacks",
  AREA: "areas",
  CONNECTION: "connections",
  PREVIEW: "previews",
};
const REMOVAL_ORDER: readonly Name[] = ["STACK", "AREA", "PREVIEW", "CONNECTION"];
const RECREATION_ORDER: readonly Name[] = ["STACK", "AREA", "CONNECTION", "PREVIEW"];

const idOf = (kind: Name, entity: ContentEntity): string =>
  String((entity as unknown as Record<string, unknown>)[ID_FIELD_OF[kind]]);

function apply(step: TStep, side: "before" | "after"): true {
  const mapId = generalStore.mapID;
  const content = getMapContent(mapId);
  if (!mapId || !content) return true;
  const lists = content as unknown as Record<ContentKind, ContentEntity[] | undefined>;
  const removals = new Map<Name, string[]>();
  const recreations = new Map<Name, ContentEntity[]>();
  // One index per list instead of a scan per record; the first element with an id counts.
  const indexes = new Map<Name, Map<string, number>>();
  const indexOf = (kind: Name, id: string): number | undefined => {
    let index = indexes.get(kind);
    if (!index) {
      index = new Map();
      lists[LIST_OF[kind]]?.forEach((entity, i) => index!.has(idOf(kind, entity)) || index!.set(idOf(kind, entity), i));
      indexes.set(kind, index);
    }
    return index.get(id);
  };

  for (const action of step.Actions) {
    const kind = action.contentType;
    if (!(kind in LIST_OF)) continue;
    const target = action[side];
    const other = action[side === "before" ? "after" : "before"];
    if (target && other) {
      const index = indexOf(kind, action.id);
      const live = index === undefined ? undefined : lists[LIST_OF[kind]]?.[index];
      if (!live) continue;
      applyInPlace(live, target);
      // The restored record carries the stamp its views last drew; a new one redraws them.
      if (kind === "STACK") getStackData(action.id);
      else if (kind === "AREA") getAreaData(action.id);
    } else if (target) {
      recreations.set(kind, [...(recreations.get(kind) ?? []), { ...target }]);
    } else if (other) {
      removals.set(kind, [...(removals.get(kind) ?? []), action.id]);
    }
  }

  for (const kind of REMOVAL_ORDER) {
    const ids = removals.get(kind);
    const list = lists[LIST_OF[kind]];
    if (!ids || !list) continue;
    const present = new Set(list.map((entity) => idOf(kind, entity)));
    filterArrayWithKey(ids, list as unknown as Record<string, unknown>[], ID_FIELD_OF[kind]);
    for (const id of ids) if (present.has(id)) trackDeletedData(LIST_OF[kind], id, mapId);
  }

  for (const kind of RECREATION_ORDER) {
    const entities = recreations.get(kind);
    if (!entities) continue;
    const listName = LIST_OF[kind];
    // A map may lack previews until its first one.
    if (!lists[listName]) (content as Partial<MapContentData>)[listName] = [] as never;
    const list = lists[listName]!;
    storeEntities(entities);
    for (const entity of entities) {
      const id = idOf(kind, entity);
      withdrawDeletedData(listName, id, mapId);
      // An identifier already present (the list changed outside the history) is replaced,
      // never duplicated.
      const existing = list.findIndex((candidate) => idOf(kind, candidate) === id);
      if (existing < 0) list.push(entity);
      else list[existing] = entity;
    }
  }
  return true;
}

/** Reverts a step on the open map. */
export const undo = (step: TStep): true => apply(step, "before");

/** Applies a step again on the open map. */
export const redo = (step: TStep): true => apply(step, "after");
