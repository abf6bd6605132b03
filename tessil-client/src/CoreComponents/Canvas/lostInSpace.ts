/**
 * Lost in space: when the view has travelled far into empty space, a toast offers the way
 * back to the content. Measurements (`detectOverScroll`) yield how far the view moved in
 * five seconds; a large distance with nothing in view leads, after a second look, to the toast.
 */
import { toast } from "sonner";
import { cGeneralElClassName } from "../../stores/constants";
import { getCmss } from "../../stores/mapStore";
import { detectOverScroll, zoomToContent } from "./viewport";

export const LOST_DISTANCE = 10000;
export const CHECK_DELAY_MS = 3000;
export const TOAST_DELAY_MS = 5000;
/** A mount measurement that differs less than this from the kept distance is not news. */
export const MOUNT_TOLERANCE = 50;
export const PROBE_STEP_PX = 50;
export const ZOOM_TO_CONTENT_LABEL = "Click here to Zoom to content!";
export const LOST_MESSAGE = "Nothing of the map is in view.";

type ElementsAt = (x: number, y: number) => Element[];

/**
 * Whether any map node is in view: probe points every 50 px across the window, row by row,
 * stopping at the first one with a map node under it.
 */
export function detectElementsInsideViewport(
  width: number = globalThis.innerWidth,
  height: number = globalThis.innerHeight,
  elementsAt: ElementsAt = (x, y) => document.elementsFromPoint(x, y),
): boolean {
  for (let y = 0; y < height; y += PROBE_STEP_PX) {
    for (let x = 0; x < width; x += PROBE_STEP_PX) {
      if (elementsAt(x, y).some((element) => element.classList.contains(cGeneralElClassName))) return true;
    }
  }
  return false;
}

export type MeasurementKind = "mount" | "wheel" | "drag";

export interface LostInSpaceOptions {
  isAnythingInView?: () => boolean;
  showToast?: (onZoomToContent: () => void) => void;
}

const showLostToast = (onZoomToContent: () => void) =>
  toast.info(LOST_MESSAGE, { position: "bottom-right", action: { label: ZOOM_TO_CONTENT_LABEL, onClick: onZoomToContent } });

/** One canvas's lost-in-space state: the kept distance and at most one pending check. */
export class LostInSpace {
  private kept = 0;
  private check: ReturnType<typeof setTimeout> | undefined;
  private readonly isAnythingInView: () => boolean;
  private readonly showToast: (onZoomToContent: () => void) => void;

  constructor(
    private readonly mapId: string,
    { isAnythingInView = () => detectElementsInsideViewport(), showToast = showLostToast }: LostInSpaceOptions = {},
  ) {
    this.isAnythingInView = isAnythingInView;
    this.showToast = showToast;
  }

  get keptDistance(): number {
    return this.kept;
  }

  /**
   * Starts a measurement. Wheel measurements run one at a time per map, guarded by the
   * map's `isCalculatingDistance`; the others always run.
   */
  measure(kind: MeasurementKind): void {
    const state = getCmss(this.mapId);
    if (kind === "wheel") {
      if (!state || state.isCalculatingDistance) return;
      state.isCalculatingDistance = true;
    }
    void detectOverScroll(undefined, this.mapId)
      .then((distance) => {
        if (kind === "mount" && Math.abs(distance - this.kept) <= MOUNT_TOLERANCE) return;
        this.setKeptDistance(distance);
      })
      .finally(() => {
        if (kind === "wheel" && state) state.isCalculatingDistance = false;
      });
  }

  setKeptDistance(distance: number): void {
    if (distance === this.kept) return;
    this.kept = distance;
    this.cancel();
    if (distance <= LOST_DISTANCE || this.isAnythingInView()) return;
    this.check = setTimeout(() => {
      this.check = undefined;
      if (this.isAnythingInView()) return;
      // Scheduled toasts still appear after the canvas has gone.
      setTimeout(() => this.showToast(() => this.zoomToContent()), TOAST_DELAY_MS);
    }, CHECK_DELAY_MS);
  }

  zoomToContent(): void {
    zoomToContent(this.mapId);
    this.setKeptDistance(0);
  }

  /** Cancels the pending check. */
  cancel(): void {
    if (this.check !== undefined) clearTimeout(this.check);
    this.check = undefined;
  }
}
