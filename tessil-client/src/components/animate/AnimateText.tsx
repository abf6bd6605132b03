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

  useLayoutEffect(() => {
    const full = measureRef.current?.scrollWidth ?? 0;
    const box = boxRef.current?.clientWidth ?? maxWidth;
    setOverflow(Math.max(0, full - box));
  }, [text, maxWidth]);

  const truncated = overflow > 0;
  const shown = truncated && !hovered && showEllipsis ? `${text.slice(0, truncateTextAt)}...` : text;
  return (
    <div
      ref={boxRef}
      className={className}
      data-truncated={truncated || undefined}
      style={{ maxWidth, overflow: "hidden", whiteSpace: "nowrap", position: "relative" }}
      onMouseEnter={() => setHovered(true)}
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
