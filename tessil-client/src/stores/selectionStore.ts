/**
 * The selection of every map of the window: which notes, areas and previews are selected,
 * in which order, plus the template buffer and the area under the pointer.
 */
import { proxy, ref } from "valtio/vanilla";
import type { AreaData, StackData, TSource } from "./types";
import { generalStore } from "./generalStore";
import { selectedContentRef } from "./selectedContentRef";
import { SelectionEntries } from "./selectionEntries";
import {
  SELECTION_KINDS,
  type EntityBuffer,
  type SelectedContent,
  type SelectedContentType,
  type TSelected,
} from "./selectionTypes";
import { extractSelectedObject as clusterSelection, type SelectionCluster } from "./selectionCluster";
import { warnFallback } from "../utils/helpers/fallback";

export * from "./selectionTypes";

const KIND_SET = new Set<string>(SELECTION_KINDS);

/** The kind an entry is filed under: items of every role under "Note". */
function kindOf(content: SelectedContent): SelectedContentType | undefined {
  if (content.type === "Image" || content.type === "Button") return "Note";
  return KIND_SET.has(content.type) ? content.type : undefined;
}

/** Counts turns in which any selection changed, for whoever follows the selection as a whole. */
export const selectionChanges = proxy({ count: 0 });

/** A map's live selection: each kind's entries, observable on their own. */
export type LiveSelection = Record<SelectedContentType, SelectionEntries<string, SelectedContent>>;

function emptySelection(): LiveSelection {
  const selection = {} as LiveSelection;
  for (const kind of SELECTION_KINDS) {
    selection[kind] = new SelectionEntries();
    selection[kind].subscribe(() => void selectionChanges.count++);
  }
  return selection;
}

/** The selection a source other than the live map held, by kind (the clipboard's at copy time). */
export type SelectionSourceReader = () => Partial<Record<SelectedContentType, Map<string, SelectedContent>>> | undefined;

const selectionSources = new Map<"TessilClipboard", SelectionSourceReader>();

/** Lets the clipboard answer selection reads from "TessilClipboard"; until then they find nothing. */
export function registerSelectionSource(source: "TessilClipboard", reader: SelectionSourceReader | undefined): void {
  if (reader) selectionSources.set(source, reader);
  else selectionSources.delete(source);
}

function readSelectionSource(source: "TessilClipboard"): ReturnType<SelectionSourceReader> {
  const reader = selectionSources.get(source);
  if (!reader) warnFallback(`the selection source "${source}"`);
  return reader?.();
}

export interface AllSelected {
  querriedContentIDs: string[];
  queriedSelectedContent: SelectedContent[];
  hoveredArea: string | null;
}

/** The template buffer: what the templates feature is placing. Not observable. */
export interface TemplateStore {
  idsStore: Partial<TSelected> | null;
  objectBuffer: EntityBuffer;
}

export class SelectedContentManager {
  /** Map identifier → its selection; each kind's entries announce their own changes. */
  readonly selectedStoreContext = new Map<string, LiveSelection>();
  hoveredArea: string | null = null;
  TemplateStore: TemplateStore = ref({ idsStore: null, objectBuffer: { AREA: null, CONNECTION: null, STACK: null } });

  /** A map's selection (default the open map), created with five empty kinds on first use. */
  getSelectedContext(mapId?: string | null): LiveSelection {
    const id = mapId || generalStore.mapID || "";
    let selection = this.selectedStoreContext.get(id);
    if (!selection) this.selectedStoreContext.set(id, (selection = emptySelection()));
    return selection;
  }

  /** Single: the content becomes the only selection. Otherwise it is added; a selected one keeps its place. */
  select(content: SelectedContent, single = true, mapId?: string | null): void {
    const kind = kindOf(content);
    if (!kind) {
      console.error("Cannot select content of type", content.type, content);
      return;
    }
    if (single) this.unselect(undefined, mapId);
    this.selectMany([content], mapId);
  }

  /**
   * Adds many contents at once (a copy selects every note it made); each selected one keeps
   * its place, as with `select`.
   */
  selectMany(contents: readonly SelectedContent[], mapId?: string | null): void {
    const selection = this.getSelectedContext(mapId);
    for (const content of contents) {
      const kind = kindOf(content);
      if (!kind) {
        console.error("Cannot select content of type", content.type, content);
        continue;
      }
      const entries = selection[kind];
      // Entries are never changed in place.
      if (!entries.has(content.contentID)) entries.set(content.contentID, Object.freeze({ ...content }));
    }
  }

  /**
   * With an identifier: unselects it and drops its capture, whatever its kind, so that
   * measurements never include unselected things. Without: clears the whole selection and
   * every capture, when anything is selected.
   */
  unselect(id?: string, mapId?: string | null): void {
    const selection = this.getSelectedContext(mapId);
    if (id === undefined) {
      if (this.getLength(mapId) > 0) this.reset(mapId);
      return;
    }
    const kind = SELECTION_KINDS.find((k) => selection[k].has(id));
    if (!kind) return;
    selection[kind].delete(id);
    if (kind === "Note" || kind === "Area" || kind === "Preview") selectedContentRef.remove(kind, id);
  }

  /** Clears all five kinds and every capture. */
  reset(mapId?: string | null): void {
    const selection = this.getSelectedContext(mapId);
    for (const kind of SELECTION_KINDS) if (selection[kind].size) selection[kind].clear();
    selectedContentRef.clear();
  }

  private sourceEntries(kind: SelectedContentType, source: TSource): Iterable<[string, SelectedContent]> {
    switch (source) {
      case "selectedStore":
        return this.getSelectedContext()[kind].entries();
      case "TessilClipboard":
        return readSelectionSource(source)?.[kind]?.entries() ?? [];
      case "Template":
        return this.TemplateStore.idsStore?.[kind]?.entries() ?? [];
      default:
        return [];
    }
  }

  /**
   * Identifiers and entries in order, leaving out `excludeId`: of one kind from the chosen
   * source, or of every kind of the open map's selection in kind order.
   */
  getAllSelected(kind?: SelectedContentType, excludeId?: string, source: TSource = "selectedStore"): AllSelected {
    const result: AllSelected = { querriedContentIDs: [], queriedSelectedContent: [], hoveredArea: this.hoveredArea };
    const kinds = kind ? [kind] : SELECTION_KINDS;
    for (const k of kinds) {
      for (const [id, content] of kind ? this.sourceEntries(k, source) : this.getSelectedContext()[k].entries()) {
        if (id === excludeId) continue;
        result.querriedContentIDs.push(id);
        result.queriedSelectedContent.push(content);
      }
    }
    return result;
  }

  getSelectedContentWithID(id: string, kind?: SelectedContentType): SelectedContent | null {
    const selection = this.getSelectedContext();
    const holder = kind ?? SELECTION_KINDS.find((k) => selection[k].has(id));
    return (holder && selection[holder].get(id)) || null;
  }

  getSelectedContentAtPosition(
    kind: SelectedContentType,
    position: "FIRST" | "LAST" = "LAST",
  ): [string, SelectedContent] | [undefined, undefined] {
    const entries = [...this.getSelectedContext()[kind].entries()];
    return (position === "FIRST" ? entries[0] : entries.at(-1)) ?? [undefined, undefined];
  }

  getLength(mapId?: string | null): number {
    const selection = this.getSelectedContext(mapId);
    return SELECTION_KINDS.reduce((sum, kind) => sum + selection[kind].size, 0);
  }

  getSelectedNoteLength(): number {
    return this.getSelectedContext().Note.size;
  }

  isSelected(id: string): boolean {
    const selection = this.getSelectedContext();
    return SELECTION_KINDS.some((kind) => selection[kind].has(id));
  }

  /** Plain copies of the open map's five kind maps. */
  getSnaphot(): TSelected {
    const selection = this.getSelectedContext();
    return Object.fromEntries(
      SELECTION_KINDS.map((kind) => [kind, new Map([...selection[kind].entries()].map(([id, c]) => [id, { ...c }]))]),
    ) as TSelected;
  }

  setHoveredArea(id: string | null): void {
    this.hoveredArea = id;
  }

  setTemplateBuffer(ids: Partial<TSelected>, objects: Partial<EntityBuffer>): void {
    this.TemplateStore.idsStore = ids;
    Object.assign(this.TemplateStore.objectBuffer, objects);
  }

  resetTemplateBuffer(): void {
    this.TemplateStore.idsStore = null;
    for (const buffer of Object.values(this.TemplateStore.objectBuffer)) buffer?.clear();
  }

  /** A selection naming the given areas and every item of the given stacks. */
  extractToSelectedContent({ AREA = [], STACK = [] }: { AREA?: AreaData[]; STACK?: StackData[] }): Partial<TSelected> {
    const Area = new Map<string, SelectedContent>();
    const Note = new Map<string, SelectedContent>();
    for (const area of AREA) {
      Area.set(area.areaId, { contentID: area.areaId, type: "Area", parentType: "AREA", parentID: area.areaId });
    }
    for (const stack of STACK) {
      for (const item of stack.items) {
        Note.set(item.itemId, { contentID: item.itemId, type: "Note", parentType: "STACK", parentID: stack.stackId });
      }
    }
    return { Area, Note };
  }

  /** The selection as a self-contained cluster of map content (copy, cut, templates). */
  extractSelectedObject(): SelectionCluster {
    return clusterSelection(this.getAllSelected("Note").queriedSelectedContent, this.getAllSelected("Area").querriedContentIDs);
  }
}

/** The window's selection manager. */
export const selectedContentsStore = proxy(new SelectedContentManager());
