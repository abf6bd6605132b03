/** Four tiles that line up the selected notes' stacks on an edge. */
import type { MouseEvent, ReactNode } from "react";
import { Tooltip } from "../../CoreComponents/Tooltip/Tooltip";
import { useAlignNoteItems, type AlignDirection } from "../../utils/hooks/useAlignItems";
import { ALIGNMENT_ICONS } from "./optionIcons";
import css from "./options.module.css";

interface TileProps {
  onClick: (event: MouseEvent<HTMLButtonElement>) => void;
  label: string;
  icon: ReactNode;
  setTriggerRef: (element: Element | null) => void;
}

/** An icon tile; it has no behaviour of its own. */
function AlignmentTile({ onClick, label, icon, setTriggerRef }: TileProps) {
  return (
    <button ref={setTriggerRef} type="button" className={css.tile} aria-label={label} onClick={onClick}>
      {icon}
    </button>
  );
}

export const LeftAlignmentOption = (props: Omit<TileProps, "icon">) => <AlignmentTile {...props} icon={ALIGNMENT_ICONS.left} />;
export const RightAlignmentOption = (props: Omit<TileProps, "icon">) => <AlignmentTile {...props} icon={ALIGNMENT_ICONS.right} />;
export const TopAlignmentOption = (props: Omit<TileProps, "icon">) => <AlignmentTile {...props} icon={ALIGNMENT_ICONS.top} />;
export const BottomAlignmentOption = (props: Omit<TileProps, "icon">) => <AlignmentTile {...props} icon={ALIGNMENT_ICONS.bottom} />;

const TILES: readonly { direction: AlignDirection; tooltip: string; Tile: typeof LeftAlignmentOption }[] = [
  { direction: "left", tooltip: "Left Align", Tile: LeftAlignmentOption },
  { direction: "right", tooltip: "Right Align", Tile: RightAlignmentOption },
  { direction: "top", tooltip: "Top Align", Tile: TopAlignmentOption },
  { direction: "bottom", tooltip: "Bottom Align", Tile: BottomAlignmentOption },
];

export function AlignmentSelection() {
  const { alignNoteItems } = useAlignNoteItems();
  return (
    <div className={css.tiles} role="group" aria-label="Alignment">
      {TILES.map(({ direction, tooltip, Tile }) => (
        <Tooltip key={direction} tooltipText={tooltip} placement="top">
          {(setTriggerRef) => (
            <Tile
              label={tooltip}
              setTriggerRef={setTriggerRef}
              onClick={(event) => {
                event.stopPropagation();
                alignNoteItems(direction);
              }}
            />
          )}
        </Tooltip>
      ))}
    </div>
  );
}
