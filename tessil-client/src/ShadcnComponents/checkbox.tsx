import type { ComponentProps } from "react";
import * as CheckboxPrimitive from "@radix-ui/react-checkbox";
import { Check } from "lucide-react";
import { cn } from "../lib/utils";
import { checkMarkStyle, type CheckMarkItem } from "../components/item/checkMarkStyle";

export interface CheckboxProps extends ComponentProps<typeof CheckboxPrimitive.Root> {
  /** A map item: the box then takes the item's size and colours. */
  item?: CheckMarkItem;
  /** The theme's font size, for an item without its own (the caller reads the theme). */
  themeFontSize?: number | string;
}

/** A round check box; for a task note it follows the note's size and fill. */
export function Checkbox({ className, item, themeFontSize, style, ...props }: CheckboxProps) {
  const itemStyle = item ? checkMarkStyle(item, themeFontSize) : undefined;
  const sized = itemStyle && "width" in itemStyle;
  // The tick is as large as the box; 16 px without an item, 10 px for an item without a style.
  const tickSize = sized ? (itemStyle.width as number) : item ? 10 : 16;
  return (
    <CheckboxPrimitive.Root
      className={cn(
        "peer shrink-0 rounded-full border border-primary focus-visible:outline-none focus-visible:ring-2 focus-visible:ring-ring disabled:cursor-not-allowed disabled:opacity-50",
        !item && "h-4 w-4 data-[state=checked]:bg-primary data-[state=checked]:text-primary-foreground",
        "inline-flex items-center justify-center",
        className,
      )}
      style={{ ...itemStyle, ...style }}
      {...props}
    >
      <CheckboxPrimitive.Indicator className="flex items-center justify-center text-current">
        <Check width={tickSize} height={tickSize} strokeWidth={3} />
      </CheckboxPrimitive.Indicator>
    </CheckboxPrimitive.Root>
  );
}
