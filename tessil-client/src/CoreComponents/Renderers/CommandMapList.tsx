/**
 * The map rows of the command input. A user may have thousands of maps at the top of the
 * folder tree, so only the rows in view are drawn: the list scrolls, and keeps the
 * highlighted row in view.
 */
import { useEffect, useRef } from "react";
import { useVirtualizer } from "@tanstack/react-virtual";
import { SuggestedCommand } from "../../PlasmicComponents/SuggestedCommand";
import { FolderMapIconRenderer } from "../../components/EmojiAndIconSelector/FolderMapIconRenderer";
import type { OfferedMap } from "./commandInputModel";

/** A row's 27 px and the list's 3 px gap. */
const ROW_STEP = 30;
const ROWS_IN_VIEW = 8;

export interface CommandMapListProps {
  maps: readonly OfferedMap[];
  highlight: number;
  onChoose: (map: OfferedMap) => void;
}

export function CommandMapList({ maps, highlight, onChoose }: CommandMapListProps) {
  const scrollRef = useRef<HTMLDivElement>(null);
  const rows = useVirtualizer({ count: maps.length, getScrollElement: () => scrollRef.current, estimateSize: () => ROW_STEP, overscan: 4 });

  useEffect(() => {
    if (highlight >= 0 && highlight < maps.length) rows.scrollToIndex(highlight, { align: "auto" });
  }, [highlight, maps.length, rows]);

  if (!maps.length) return null;
  return (
    <div ref={scrollRef} data-testid="command-map-list" style={{ width: "100%", maxHeight: ROW_STEP * ROWS_IN_VIEW, overflowY: "auto", overflowX: "hidden" }}>
      <div style={{ position: "relative", width: "100%", height: rows.getTotalSize() }}>
        {rows.getVirtualItems().map(({ index, start }) => {
          const map = maps[index]!;
          return (
            <div key={map.mapId} style={{ position: "absolute", top: start, left: 0, right: 4 }}>
              <SuggestedCommand
                data-map-id={map.mapId}
                isSuggestedMap
                isSelected={index === highlight}
                mapIconSlot={<FolderMapIconRenderer icon={map.icon} />}
                commandNameSlot={map.name}
                handleOnClick={() => onChoose(map)}
              />
            </div>
          );
        })}
      </div>
    </div>
  );
}
