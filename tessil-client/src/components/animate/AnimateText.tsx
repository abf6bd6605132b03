import { useLayoutEffect, useRef, useState } from "react";

export interface AnimateTextProps {
  text: string;
  maxWidth?: number;
  /** Seconds the slide takes. */
  animationDuration?: number;
  showEllipsis?: boolean;
  className?: string;
  truncateTextAt?: number;
}

/** A one-line text that shortens itself when it does not fit, and slides into view on hover. */
export function AnimateText({ text, maxWidth = 100, animationDuration = 1.5, showEllipsis = true, className, truncateTextAt = 10 }: AnimateTextProps) {
  const boxRef = useRef<HTMLDivElement>(null);
  const measureRef = useRef<HTMLSpanElement>(null);
  const [overflow, setOverflow] = useState(0);
  const [hovered, setHovered] = useState(false);

  const measure = () => {
    const full = measureRef.current?.scrollWidth ?? 0;
    const box = boxRef.current?.clientWidth ?? maxWidth;
    setOverflow(Math.max(0, full - box));
  };
  // Without an ellipsis nothing shown depends on the measure until the pointer enters, so it
  // waits until then: a grid of hundreds of titles then forces no layout when it mounts.
  useLayoutEffect(() => {
    if (showEllipsis) measure();
    // eslint-disable-next-line react-hooks/exhaustive-deps -- `measure` reads the refs and these values only
  }, [text, maxWidth, showEllipsis]);

  const truncated = overflow > 0;
  const shown = truncated && !hovered && showEllipsis ? `${text.slice(0, truncateTextAt)}...` : text;
  return (
    <div
      ref={boxRef}
      className={className}
      data-truncated={truncated || undefined}
      style={{ maxWidth, overflow: "hidden", whiteSpace: "nowrap", position: "relative" }}
      onMouseEnter={() => {
        if (!showEllipsis) measure();
        setHovered(true);
      }}
      onMouseLeave={() => setHovered(false)}
    >
      <span
        data-testid="animate-text"
        style={{
          display: "inline-block",
          transform: truncated && hovered ? `translateX(-${overflow}px)` : "translateX(0)",
          transition: truncated ? `transform ${animationDuration}s linear` : undefined,
        }}
      >
        {shown}
      </span>
      <span ref={measureRef} aria-hidden style={{ position: "absolute", visibility: "hidden", whiteSpace: "nowrap", left: 0, top: 0 }}>
        {text}
      </span>
    </div>
  );
}

export default AnimateText;
