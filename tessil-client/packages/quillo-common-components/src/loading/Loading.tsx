import { LottieLight as Lottie } from "lottie-react";
import { useLayoutEffect, useState } from "react";
import { createPortal } from "react-dom";
import loadingAnimation from "./loadingAnimation.json";

export interface LoadingProps {
  loading: boolean;
  /** Black behind the animation rather than see-through. */
  opaque?: boolean;
}

/**
 * The full-window loading layer. Its container goes first in the element "root" while it is
 * mounted, so it sits above the page without taking part in the page's layout.
 */
export function Loading({ loading, opaque = false }: LoadingProps) {
  const [container, setContainer] = useState<HTMLElement | null>(null);
  useLayoutEffect(() => {
    const root = document.getElementById("root");
    if (!root) return;
    const element = document.createElement("div");
    element.dataset.testid = "loading-container";
    root.prepend(element);
    setContainer(element);
    return () => element.remove();
  }, []);
  if (!container || !loading) return null;
  return createPortal(
    <div
      data-testid="loading-overlay"
      style={{
        position: "fixed",
        inset: 0,
        width: "100vw",
        height: "100vh",
        zIndex: 1000,
        pointerEvents: "none",
        background: opaque ? "#000" : "rgba(0, 0, 0, 0.6)",
        display: "flex",
        alignItems: "center",
        justifyContent: "center",
      }}
    >
      <Lottie src={loadingAnimation} loop autoplay style={{ width: 200, height: 200 }} />
    </div>,
    container,
  );
}
