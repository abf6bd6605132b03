import type { HTMLAttributes } from "react";
import type { Indentation as IndentationLevel } from "../../stores/types";
import { indentationShift } from "./borderStyle";

export interface IndentationProps extends HTMLAttributes<HTMLDivElement> {
  indentation: IndentationLevel | undefined;
}

/**
 * Shifts its content right by the indentation level. A transform, so the stack keeps its
 * width while the on-screen rectangle, which connections and hit tests read, moves.
 */
export function Indentation({ indentation, style, children, ...rest }: IndentationProps) {
  const shift = indentationShift(indentation);
  return (
    <div {...rest} style={{ width: "fit-content", height: "auto", transform: shift ? `translateX(${shift})` : undefined, ...style }}>
      {children}
    </div>
  );
}
