import { mapShotMode } from "../../../stores/modeStore";
import { toggleMapshotModal } from "../../../stores/mapshots/mapShotStore";
import { useOutsideClickById } from "../../../utils/hooks/useOutsideClickById";

export const ADD_MENU_ID = "sequence-bar-add-menu";

const row = { display: "block", width: "100%", padding: "6px 10px", border: "none", background: "transparent", color: "#ffffff", fontSize: 12, textAlign: "left", cursor: "pointer", whiteSpace: "nowrap" } as const;

/**
 * The sequence bar's add menu: its top 85 pixels above the add button's, its left edge at the
 * button's, shifted left by half its own width.
 */
export function SequenceAddMenu({ anchor, ignoreIds, close }: { anchor: HTMLElement; ignoreIds: readonly string[]; close: () => void }) {
  useOutsideClickById(ignoreIds, close);
  const box = anchor.getBoundingClientRect();
  return (
    <div
      id={ADD_MENU_ID}
      role="menu"
      style={{ position: "fixed", top: box.top - 85, left: box.left, transform: "translateX(-50%)", zIndex: 1000, background: "#222", borderRadius: 4, padding: "4px 0", color: "#ffffff", fontSize: 12 }}
    >
      <button
        type="button"
        role="menuitem"
        style={row}
        onClick={() => {
          mapShotMode.activateCreateFromSequenceBar();
          close();
        }}
      >
        Take mapshot
      </button>
      <button
        type="button"
        role="menuitem"
        style={row}
        onClick={() => {
          toggleMapshotModal("mapshotsTakenOnThisMap");
          close();
        }}
      >
        Select existing mapshots
      </button>
    </div>
  );
}
