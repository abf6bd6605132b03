import type { OverlayMenuWrapperProps } from "./OverlayMenuWrapper";

/** The shared starting settings of the program's dialogs in the overlay. */
export const overlayMenuWrapperProps = {
  position: "center",
  backgroundColor: "#131313",
  backdropDarkening: 0.8,
  borderRadius: 12,
} as const satisfies Partial<OverlayMenuWrapperProps>;
