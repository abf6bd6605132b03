/** A titled box of the theme and style dialog that opens and closes from its trigger. */
import * as Collapsible from "@radix-ui/react-collapsible";
import { ChevronDown, ChevronUp, Info } from "lucide-react";
import type { ReactNode } from "react";
import { Tooltip, TooltipContent, TooltipTrigger } from "../../ShadcnComponents/tooltip";

export const ACCENT = "#BBF7D0";

export interface CollapsibleBoxProps {
  heading: ReactNode;
  open: boolean;
  onOpenChange: (open: boolean) => void;
  /** Shown in a round badge while closed, unless 0. */
  count?: number;
  tooltip?: string;
  children: ReactNode;
  testId?: string;
}

const chevronTurn = { transition: "transform 0.2s" };

export function CollapsibleBox({ heading, open, onOpenChange, count, tooltip, children, testId }: CollapsibleBoxProps) {
  return (
    <Collapsible.Root open={open} onOpenChange={onOpenChange} className="rounded-lg border border-white/10 p-3" data-testid={testId} data-state={open ? "open" : "closed"}>
      <div className="flex items-center gap-2 text-white">
        {tooltip !== undefined && <InfoTip text={tooltip} align="start" />}
        <h3 className="whitespace-nowrap text-base">{heading}</h3>
        {!open && count !== undefined && count > 0 && (
          <span className="flex h-5 min-w-5 items-center justify-center rounded-full bg-white/15 px-1.5 text-xs" data-testid="section-count">
            {count}
          </span>
        )}
        <Collapsible.Trigger asChild>
          {open ? (
            <button type="button" aria-label="Collapse" className="ml-auto text-white">
              <ChevronDown size={18} style={chevronTurn} />
            </button>
          ) : (
            <button type="button" className="ml-auto flex items-center gap-1 rounded-md px-2 py-0.5 text-xs" style={{ background: "rgba(187, 247, 208, 0.1)", color: ACCENT }}>
              <ChevronUp size={14} style={chevronTurn} />
              Expand
            </button>
          )}
        </Collapsible.Trigger>
      </div>
      <Collapsible.Content className="pt-3">{children}</Collapsible.Content>
    </Collapsible.Root>
  );
}

/** The accent information icon with its tooltip below it. */
export function InfoTip({ text, align }: { text: string; align: "start" | "end" }) {
  return (
    <Tooltip>
      <TooltipTrigger asChild>
        <button type="button" aria-label="Information" style={{ color: ACCENT }}>
          <Info size={16} />
        </button>
      </TooltipTrigger>
      <TooltipContent side="bottom" align={align} className="z-[300] max-w-xs">
        {text}
      </TooltipContent>
    </Tooltip>
  );
}
