import type { ComponentProps } from "react";
import { Slot } from "@radix-ui/react-slot";
import { cva, type VariantProps } from "class-variance-authority";
import { LoaderCircle } from "lucide-react";
import { cn } from "../lib/utils";

export const buttonVariants = cva(
  "inline-flex items-center justify-center gap-2 whitespace-nowrap rounded-md text-sm font-medium text-white " +
    "bg-gradient-to-r from-stone-800 to-stone-700 border border-black/20 shadow-sm transition-all " +
    "focus-visible:outline-none focus-visible:ring-2 focus-visible:ring-ring disabled:pointer-events-none disabled:opacity-50",
  {
    variants: {
      variant: {
        default: "",
        destructive: "from-destructive to-destructive text-destructive-foreground hover:opacity-90",
        outline: "border border-[#161617] from-transparent to-transparent bg-transparent hover:bg-accent",
        secondary: "from-secondary to-secondary text-secondary-foreground hover:opacity-90",
        ghost: "from-transparent to-transparent border-transparent shadow-none hover:bg-accent",
        link: "from-transparent to-transparent border-transparent shadow-none underline-offset-4 hover:underline",
        authForm: "from-stone-700 to-stone-600 shadow-lg hover:shadow-xl",
      },
      size: {
        default: "h-10 px-4 py-2",
        sm: "h-9 rounded-md px-3",
        lg: "h-11 rounded-md px-8",
        icon: "h-10 w-10",
      },
    },
    defaultVariants: { variant: "default", size: "default" },
  },
);

export interface ButtonProps extends ComponentProps<"button">, VariantProps<typeof buttonVariants> {
  /** Render the given child element with the button's looks instead of a button. */
  asChild?: boolean;
  /** Shows a turning spinner before the label; the button cannot be pressed meanwhile. */
  loading?: boolean;
}

export function Button({ className, variant, size, asChild = false, loading = false, disabled, children, ...props }: ButtonProps) {
  const classes = cn(buttonVariants({ variant, size }), className);
  if (asChild) {
    return (
      <Slot className={classes} {...props}>
        {children}
      </Slot>
    );
  }
  return (
    <button className={classes} disabled={disabled || loading} aria-busy={loading || undefined} {...props}>
      {loading && <LoaderCircle className="loading-spin h-4 w-4" data-testid="button-spinner" aria-hidden />}
      {children}
    </button>
  );
}
