/**
 * Lost in space: when the view has travelled far into empty space, a toast offers the way
 * back to the content. Measurements (`detectOverScroll`) yield how far the view moved in
 * five seconds; a large distance with nothing in view leads, after a second look, to the toast.
 */
import { toast } from "sonner";
import { cGeneralElClassName } from "../../stores/constants";
import { getCmss } from "../../stores/mapDocument";
import { detectOverScroll, zoomToContent } from "./viewport";

export const LOST_DISTANCE = 10000;
export const CHECK_DELAY_MS = 3000;
export const TOAST_DELAY_MS = 5000;
/** A mount measurement that differs less than this from the kept distance is not news. */
export const MOUNT_TOLERANCE = 50;
export const PROBE_STEP_PX = 50;
export const ZOOM_TO_CONTENT_LABEL = "Click here to Zoom to content!";
export const LOST_MESSAGE = "Nothing of the map is in view.";

export interface Box {
  left: number;
  top: number;
  right: number;
  bottom: number;
}

/** The first probe coordinate at or after `from`, if it lies before `to` and inside the window. */
function firstProbeIn(from: number, to: number, windowSize: number): boolean {
  const probe = Math.max(0, Math.ceil(from / PROBE_STEP_PX) * PROBE_STEP_PX);
  return probe < to && probe < windowSize;
}

/** The window boxes of the page's map nodes. */
const mapNodeBoxes = (): Box[] => Array.from(document.getElementsByClassName(cGeneralElClassName), (node) => node.getBoundingClientRect());

/**
 * Whether any map node is in view: whether some probe point of the grid every 50 px across
 * the window (x = 0, 50, … below the width; likewise y) lies on a map node. Each node's box
 * is checked against the grid instead of asking the page what lies under each of the
 * (about 900) points: the same answer, without a hit test of the whole map per point, and
 * nodes count even while the content layer takes no pointer events (space held).
 */
export function detectElementsInsideViewport(
  width: number = globalThis.innerWidth,
  height: number = globalThis.innerHeight,
  boxes: Iterable<Box> = mapNodeBoxes(),
): boolean {
  for (const box of boxes) {
    if (firstProbeIn(box.left, box.right, width) && firstProbeIn(box.top, box.bottom, height)) return true;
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
