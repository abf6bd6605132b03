import { LottieLight as Lottie } from "lottie-react";
import { colord, extend } from "colord";
import a11yPlugin from "colord/plugins/a11y";
import { useSnapshot } from "valtio";
import { themeStore } from "../../stores/themeStore";
import syncingDark from "./animations/syncingDark.json";
import syncingLight from "./animations/syncingLight.json";

extend([a11yPlugin]);

/** Whether a canvas colour is dark: relative luminance (as the contrast rules define it) below 0.5. */
export function isDarkCanvas(color: string): boolean {
  return colord(color).luminance() < 0.5;
}

/** The looping animation inside the map's synchronisation overlay, in the canvas's tone. */
export function MapSyncingAnimation() {
  const { canvasBackgroundColor } = useSnapshot(themeStore);
  const dark = isDarkCanvas(canvasBackgroundColor);
  return (
    <div style={{ width: 96, height: 96 }} data-testid="map-syncing-animation" data-variant={dark ? "dark" : "light"}>
      <Lottie src={dark ? syncingDark : syncingLight} loop autoplay style={{ width: 96, height: 96 }} />
    </div>
  );
}
