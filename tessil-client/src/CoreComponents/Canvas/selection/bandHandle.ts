/** What the selection code needs of the rubber band: its own list of the elements it selected. */
import type { RefObject } from "react";

export interface BandTargets {
  getSelectedTargets(): Array<HTMLElement | SVGElement>;
  setSelectedTargets(targets: Array<HTMLElement | SVGElement>): unknown;
}

/** The band's handle as the canvas creates it; empty until the band is mounted. */
export type BandHandle = RefObject<BandTargets | null>;

/** The window rectangle the band and the range compare. */
export interface WindowRect {
  left: number;
  top: number;
  right: number;
  bottom: number;
}

export const SELECTABLE = ".selectable-target";

/** Whether the element's rectangle lies inside the band shrunk by `inset` on every side. */
export function selectArea(band: WindowRect, element: WindowRect, inset = 5): boolean {
  return (
    element.left >= band.left + inset &&
    element.right <= band.right - inset &&
    element.top >= band.top + inset &&
    element.bottom <= band.bottom - inset
  );
}

/** The selection entry of a selectable element: an area, or a note of the stack it names. */
export function contentOfElement(element: Element): { contentID: string; type: "Area" | "Note"; parentType: "AREA" | "STACK"; parentID: string } | undefined {
  const id = element.id;
  if (!id) return undefined;
  if (id.includes("area_")) return { contentID: id, type: "Area", parentType: "AREA", parentID: id };
  const parentID = element.getAttribute("data-parentid");
  return parentID ? { contentID: id, type: "Note", parentType: "STACK", parentID } : undefined;
}
