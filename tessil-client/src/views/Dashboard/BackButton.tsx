import { useNavigate, useParams } from "react-router";
import { useMapBeacon } from "../../hooks/api/useMapBeacon";
import { PlasmicTopLeftButton } from "../../PlasmicComponents/plasmic/tessil/PlasmicTopLeftButton";

const PLACE = { position: "fixed", top: 20, left: 32, zIndex: 1000 } as const;

/** Whether this window's history holds an earlier entry of this application (the router counts its entries). */
export function hasEarlierAppEntry(state: unknown = window.history.state): boolean {
  const index = (state as { idx?: unknown } | null)?.idx;
  return typeof index === "number" && index > 0;
}

/** The map page's back button: saves what is pending for the map, then leaves for where the user came from. */
export function BackButton() {
  const { mapId = "" } = useParams();
  const navigate = useNavigate();
  const { handleBeforeUnload } = useMapBeacon(mapId);
  const onClick = () => {
    // The save is taken on the next turn, after the click's own handlers have written their edits.
    setTimeout(handleBeforeUnload, 0);
    if (hasEarlierAppEntry()) void navigate(-1);
    else void navigate("/dashboard");
  };
  return <PlasmicTopLeftButton context="map" style={PLACE} data-testid="back-button" onClick={onClick} />;
}
