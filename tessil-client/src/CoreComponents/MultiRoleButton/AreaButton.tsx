/** The bar that stands for a collapsed area: its title and the chevron that expands it. */
import { ChevronDown } from "lucide-react";
import type { AreaData } from "../../stores/types";
import { toggleCollapse } from "../Areas/areaOperations";

export const UNTITLED_AREA = "Untitled Area";
const BAR_BACKGROUND = "linear-gradient(180deg, #353132 23%, #2B2627 70%)";

export function AreaButton({ area }: { area: AreaData }) {
  const title = area.titleNote?.content?.textContent || UNTITLED_AREA;
  return (
    <div
      data-testid="area-bar"
      onClick={(event) => {
        event.stopPropagation();
        event.preventDefault();
      }}
      style={{
        width: "100%",
        boxSizing: "border-box",
        padding: "8px 12px",
        borderRadius: 8,
        border: "1px solid rgba(255, 255, 255, 0.04)",
        background: BAR_BACKGROUND,
        color: "white",
        position: "relative",
        zIndex: 50,
      }}
    >
      <div style={{ display: "flex", flexDirection: "row", alignItems: "center", gap: 12 }}>
        <ChevronDown
          data-testid="area-expand"
          size={24}
          color="white"
          style={{ flexShrink: 0, cursor: "pointer" }}
          onClick={(event) => {
            event.stopPropagation();
            event.preventDefault();
            toggleCollapse(area.areaId);
          }}
        />
        <span style={{ fontSize: 20, whiteSpace: "nowrap", overflow: "hidden", textOverflow: "ellipsis" }}>{title}</span>
      </div>
    </div>
  );
}
