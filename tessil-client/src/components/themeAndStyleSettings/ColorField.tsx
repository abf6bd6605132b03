/** A colour setting: swatch and text opening a hex picker, and an opacity box in percent. */
import { autoUpdate, flip, FloatingPortal, offset, shift, useClick, useDismiss, useFloating, useInteractions } from "@floating-ui/react";
import { useEffect, useState } from "react";
import { HexAlphaColorPicker } from "react-colorful";
import { useDebouncedCallback } from "use-debounce";
import { opacityPercentOf, toHexRgb, typedOpacityPercent, withOpacityPercent } from "../colors/hexColor";

/** How long a colour waits after its last change before it is passed on. */
export const COLOR_SETTLE_MS = 300;

export interface ColorFieldProps {
  label: string;
  value: string;
  onChange: (color: string) => void;
}

export function ColorField({ label, value, onChange }: ColorFieldProps) {
  // The colour shown follows the setting (a default colour set by the brightness rule as well).
  const [shown, setShown] = useState(value);
  useEffect(() => setShown(value), [value]);
  const passOn = useDebouncedCallback(onChange, COLOR_SETTLE_MS);
  const show = (color: string) => {
    setShown(color);
    passOn(color);
  };

  const [open, setOpen] = useState(false);
  const { refs, floatingStyles, context } = useFloating({ open, onOpenChange: setOpen, placement: "bottom-start", middleware: [offset(6), flip(), shift({ padding: 8 })], whileElementsMounted: autoUpdate });
  const { getReferenceProps, getFloatingProps } = useInteractions([useClick(context), useDismiss(context)]);

  return (
    <div className="flex items-center gap-2 text-sm text-white" data-testid="theme-field" data-key={label}>
      <span className="whitespace-nowrap">{label}:</span>
      <button type="button" ref={refs.setReference} {...getReferenceProps()} className="flex items-center gap-2 rounded-md bg-white/5 px-2 py-1" data-testid="color-trigger">
        <span className="inline-block rounded border border-white/30" style={{ width: 20, height: 20, background: shown }} data-testid="color-swatch" />
        <span data-testid="color-text">{shown}</span>
      </button>
      <input
        aria-label={`${label} opacity`}
        inputMode="numeric"
        className="w-12 rounded-md bg-white/5 px-1 py-1 text-right text-white outline-none"
        value={opacityPercentOf(shown)}
        onChange={(event) => show(withOpacityPercent(shown, typedOpacityPercent(event.target.value)))}
        data-testid="opacity-input"
      />
      <span>%</span>
      {open && (
        <FloatingPortal>
          <div ref={refs.setFloating} style={{ ...floatingStyles, zIndex: 300 }} {...getFloatingProps()} data-testid="color-picker">
            <HexAlphaColorPicker color={shown.startsWith("#") ? shown : toHexRgb(shown)} onChange={(color) => show(color.toUpperCase())} />
          </div>
        </FloatingPortal>
      )}
    </div>
  );
}
