import { useLayoutEffect, useRef, useState, type ReactNode } from "react";
import { wrapperScale } from "./scale";

export interface ScalableWrapperProps {
  children?: ReactNode;
  scale?: number;
  dynamicScaling?: boolean;
  scaleStep?: number;
}

/** Scales its content from the top-left and takes the scaled room in the layout. */
export function ScalableWrapper({ children, scale = 1, dynamicScaling = false, scaleStep = 0.001 }: ScalableWrapperProps) {
  const contentRef = useRef<HTMLDivElement>(null);
  const [state, setState] = useState({ scale, contentWidth: 0 });

  useLayoutEffect(() => {
    const measure = () => {
      const contentWidth = contentRef.current?.offsetWidth ?? 0;
      setState({ contentWidth, scale: wrapperScale({ scale, dynamicScaling, scaleStep, windowWidth: window.innerWidth, contentWidth }) });
    };
    measure();
    if (!dynamicScaling) return;
    window.addEventListener("resize", measure);
    return () => window.removeEventListener("resize", measure);
  }, [scale, dynamicScaling, scaleStep]);

  return (
    <div data-testid="scalable-wrapper" style={{ width: state.contentWidth * state.scale, transition: "width 300ms ease-in-out" }}>
      <div
        ref={contentRef}
        style={{ width: "max-content", transform: `scale(${state.scale})`, transformOrigin: "top left", transition: "transform 300ms ease-in-out" }}
      >
        {children}
      </div>
    </div>
  );
}

export default ScalableWrapper;
