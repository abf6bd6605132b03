import { useEffect, useRef, type ComponentProps } from "react";
import { cn } from "../lib/utils";

/**
 * A text field that takes focus as soon as it is shown. A dialog moves focus to its first
 * focusable element when it opens, so the field claims focus again once that has happened.
 */
export function Input({ className, type, ref, ...props }: ComponentProps<"input">) {
  const inputRef = useRef<HTMLInputElement | null>(null);
  useEffect(() => {
    const input = inputRef.current;
    if (!input) return;
    input.focus();
    const frame = requestAnimationFrame(() => {
      if (document.activeElement !== input) input.focus();
    });
    return () => cancelAnimationFrame(frame);
  }, []);
  return (
    <input
      type={type}
      className={cn(
        "flex h-10 w-full rounded-md border border-input bg-transparent px-3 py-2 text-sm text-white placeholder:text-muted-foreground disabled:cursor-not-allowed disabled:opacity-50",
        className,
      )}
      ref={(element) => {
        inputRef.current = element;
        if (typeof ref === "function") ref(element);
        else if (ref) ref.current = element;
      }}
      {...props}
    />
  );
}
