/**
 * The strip along an area's top edge: the title note, or the button that adds one, and the
 * cell of the settings and collapse icons. The strip is the area's drag handle.
 */
import type { Ref } from "react";
import { ChevronDown, Plus, Settings } from "lucide-react";
import { useSnapshot } from "valtio";
import { themeStore } from "../../stores/themeStore";
import type { AreaData, BorderWeight, DateLike, ItemData } from "../../stores/types";
import { renderNoteVersion } from "../Item/noteHelpers";
import { addAreaTitleNote, toggleCollapse } from "./areaOperations";
import "./area.css";

/** Where the strip starts above the area's top, by border thickness: the 30 px cell's middle sits on the edge. */
const STRIP_OFFSET: Record<BorderWeight, number> = { _0: -15.5, _1: -15.5, _2: -14.5, _3: -13.5, _4: -14.5, _5: -12.5 };

export function titleStripOffset(thickness: BorderWeight | undefined): number {
  return STRIP_OFFSET[thickness ?? "_0"] ?? STRIP_OFFSET._0;
}

/** The button's label shows only on areas wider than this. */
export const TITLE_LABEL_MIN_WIDTH = 280;

export interface AreaIconAndStampsProps {
  titleNote?: ItemData | null;
  area: AreaData;
  proxyArea: AreaData | undefined;
  mapID: string;
  drag: Ref<HTMLDivElement>;
  isDragging: boolean;
}

const later = (a: DateLike, b: DateLike): DateLike => (new Date(a as Date).getTime() >= new Date(b as Date).getTime() ? a : b);

function TitleButton({ area, mapID }: { area: AreaData; mapID: string }) {
  const theme = useSnapshot(themeStore);
  return (
    <div
      className="area-title-button"
      data-testid="area-title-button"
      onClick={(event) => {
        event.stopPropagation();
        addAreaTitleNote(area.areaId, mapID);
      }}
      style={{
        minWidth: 40,
        padding: 8,
        marginTop: 3,
        borderRadius: 9999,
        display: "flex",
        alignItems: "center",
        justifyContent: "center",
        fontSize: `${theme.fontSize}px`,
        color: theme.defaultColor,
        background: theme.canvasBackgroundColor,
        userSelect: "none",
        cursor: "pointer",
      }}
    >
      <Plus size={16} />
      {area.size.width > TITLE_LABEL_MIN_WIDTH && <span style={{ margin: "0 8px" }}>Title note</span>}
    </div>
  );
}

/** The settings (no action) and collapse icons. */
export function IconAndStampContainer({ area, proxyArea }: { area: AreaData; proxyArea: AreaData | undefined }) {
  const theme = useSnapshot(themeStore);
  return (
    <div className="area-icon-cell" data-testid="area-icons" style={{ width: "100%", display: "flex", justifyContent: "flex-end", alignItems: "center", color: "white" }}>
      <Settings
        data-testid="area-settings"
        size={20}
        color="#F0EAD6"
        style={{ borderRadius: "50%", background: theme.canvasBackgroundColor, marginRight: 20, marginTop: "3%" }}
      />
      <ChevronDown
        data-testid="area-collapse"
        size={26}
        color="#F0EAD6"
        style={{ marginRight: 20, marginTop: "3%", cursor: "pointer" }}
        onClick={(event) => {
          event.stopPropagation();
          toggleCollapse(area.areaId, proxyArea);
        }}
      />
    </div>
  );
}

export function TitleAndStamps({ titleNote, area, proxyArea, mapID, drag, isDragging }: AreaIconAndStampsProps) {
  return (
    <div ref={drag} data-area-handle={area.areaId} style={{ position: "relative", width: "100%", cursor: isDragging ? "grabbing" : "grab" }}>
      <div
        className="TitleStampsWrapper"
        style={{
          position: "absolute",
          top: titleStripOffset(area.style?.border?.thickness),
          width: "100%",
          display: "grid",
          gridTemplateColumns: "1fr 1fr",
          padding: "0px 20px",
          boxSizing: "border-box",
          zIndex: 2,
        }}
      >
        <div style={{ width: "fit-content", height: 30 }}>
          {titleNote
            ? renderNoteVersion(
                {
                  item: titleNote,
                  parentID: area.areaId,
                  parentType: "AREA",
                  isContainedInArea: "none",
                  totalItemsInStack: 1,
                  itemIndexPosition: 0,
                  lastInteraction: later(titleNote.lastInteraction, area.lastInteraction),
                  insertModeActive: false,
                  isPanning: false,
                  mapId: mapID,
                },
                mapID,
              )
            : <TitleButton area={area} mapID={mapID} />}
        </div>
        <IconAndStampContainer area={area} proxyArea={proxyArea} />
      </div>
    </div>
  );
}
