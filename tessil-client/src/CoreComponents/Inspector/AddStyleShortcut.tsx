/** The add-style-shortcut form shown on the canvas while its mode is active. */
import { Controller } from "react-hook-form";
import type { ReactNode } from "react";
import { SingleShortcutItem } from "../../components/shortCutOverview/SingleShortcutItem";
import { useAddStyleShortcut } from "../../components/themeAndStyleSettings/useAddStyleShortcut";
import "../../components/themeAndStyleSettings/themeAndStyleSettings.css";
import { Checkbox } from "../../ShadcnComponents/checkbox";
import { Select, SelectContent, SelectItem, SelectTrigger, SelectValue } from "../../ShadcnComponents/select";
import { Button } from "../../ShadcnComponents/button";

const CHECK_BOX = { width: 16, height: 16, flex: "none" } as const;

function Line({ label, error, children }: { label: string; error?: string; children: ReactNode }) {
  return (
    <div className="flex flex-col gap-1">
      <div className="flex items-center gap-3">
        <span className="w-44 shrink-0 text-sm">{label}</span>
        {children}
      </div>
      {error && <span className="text-xs text-red-500">{error}</span>}
    </div>
  );
}

export function AddStyleShortcut() {
  const { form, errors, isValid, availableOptions, unavailableOptions, isSending, submit } = useAddStyleShortcut();
  const recorder = (name: "shortcut" | "alternativeShortcut") => (
    <Controller
      control={form.control}
      name={name}
      render={({ field }) => (
        <div className="style-recorder" data-testid={`add-style-${name}`}>
          <SingleShortcutItem shortcut={field.value} handleSave={(text) => form.setValue(name, text, { shouldValidate: true, shouldDirty: true, shouldTouch: true })} />
        </div>
      )}
    />
  );
  return (
    <form className="theme-style-content flex flex-col gap-3 text-white" onSubmit={(event) => void submit(event)} noValidate data-testid="add-style-form">
      <h2 className="text-lg font-semibold">Add Style Shortcut</h2>
      <Line label="Name:" error={errors.title?.message}>
        <input
          className="min-w-0 flex-1 rounded-md bg-white/5 px-2 py-1 text-sm text-white outline-none"
          placeholder="Enter a name for this style"
          onKeyDown={(event) => event.stopPropagation()}
          aria-label="Name"
          {...form.register("title")}
        />
      </Line>
      <Line label="Shortcut:" error={errors.shortcut?.message}>
        {recorder("shortcut")}
      </Line>
      <Line label="Alternative Shortcut:" error={errors.alternativeShortcut?.message}>
        {recorder("alternativeShortcut")}
      </Line>
      <Line label="Style Location:" error={errors.styleLocation?.message}>
        <Controller
          control={form.control}
          name="styleLocation"
          render={({ field }) => (
            <Select value={field.value} onValueChange={field.onChange}>
              <SelectTrigger style={{ width: 192 }} data-testid="style-location">
                <SelectValue placeholder="Select a style location" />
              </SelectTrigger>
              <SelectContent className="z-[300]">
                <SelectItem value="global">Global Style</SelectItem>
                <SelectItem value="map">Map Style</SelectItem>
              </SelectContent>
            </Select>
          )}
        />
      </Line>
      <Line label="Override Style:">
        <Controller
          control={form.control}
          name="override"
          render={({ field }) => (
            <label className="flex items-center gap-2 text-sm">
              <Checkbox style={CHECK_BOX} checked={field.value} onCheckedChange={(checked) => field.onChange(checked === true)} aria-label="Override Style" />
              Check to allow these styles to override existing ones.
            </label>
          )}
        />
      </Line>
      <hr className="border-white/20" />
      <div className="grid grid-cols-2 gap-2" data-testid="include-options">
        {availableOptions.map((option) => (
          <Controller
            key={option.key}
            control={form.control}
            name={`overrideOptions.${option.key}`}
            render={({ field }) => (
              <label className="flex items-center gap-2 text-sm">
                <Checkbox style={CHECK_BOX} checked={field.value === true} onCheckedChange={(checked) => field.onChange(checked === true)} />
                Include {option.label}
              </label>
            )}
          />
        ))}
        {unavailableOptions.map((option) => (
          <label key={option.key} className="flex items-center gap-2 text-sm text-white/50">
            <Checkbox style={CHECK_BOX} checked={false} disabled />
            Include {option.label}
          </label>
        ))}
      </div>
      <Button type="submit" className="mt-2 text-white" style={{ background: "#78E08F", width: "100%" }} disabled={!isValid} loading={isSending}>
        Add style shortcut
      </Button>
    </form>
  );
}
