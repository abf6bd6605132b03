import { zodResolver } from "@hookform/resolvers/zod";
import { useId } from "react";
import { Controller, useForm, type FieldPath } from "react-hook-form";
import { toast } from "sonner";
import { Switch } from "../../ShadcnComponents/switch";
import { getLocallyStoredSettings, setLocallyStoredSettings } from "../../utils/settings/locallyStoredSettings";
import { uiSettingsFrom, uiSettingsSchema, type UISettingsValues } from "./uiSettingsValues";

const SWITCHES: { name: "showBackButton" | "showIconEmoji" | "showActionBar"; label: string }[] = [
  { name: "showBackButton", label: "Show back button at top left" },
  { name: "showIconEmoji", label: "Show icon/emoji at top left" },
  { name: "showActionBar", label: "Show action bar" },
];

const green = "rounded-md bg-[#12A532] text-white hover:opacity-90";

function ColourField({ label, name, form }: { label: string; name: FieldPath<UISettingsValues>; form: ReturnType<typeof useForm<UISettingsValues>> }) {
  const value = form.watch(name);
  const error = form.formState.errors[name]?.message;
  const id = useId();
  return (
    <div className="flex flex-col gap-1 text-sm">
      <label htmlFor={id}>{label}</label>
      <span className="flex items-center gap-2">
        <input
          id={id}
          type="text"
          spellCheck={false}
          className="h-10 w-[240px] rounded-[8px] border border-[#3a3a3a] bg-transparent px-3 font-mono text-white"
          {...form.register(name)}
        />
        <span aria-hidden className="h-6 w-6 rounded-full border border-white/30" style={{ background: typeof value === "string" ? value : undefined }} />
      </span>
      {error && <span className="text-red-500">{error}</span>}
    </div>
  );
}

/**
 * The program's display settings: three switches and two colours. A save whose colours pass
 * the rule is kept in the locally stored settings; the form opens with them.
 */
export function UISettings() {
  const form = useForm<UISettingsValues>({
    mode: "onChange",
    resolver: zodResolver(uiSettingsSchema),
    defaultValues: uiSettingsFrom(getLocallyStoredSettings()),
  });
  const save = form.handleSubmit((values) => {
    setLocallyStoredSettings(values);
    toast.success("Settings saved");
  });
  return (
    <form className="flex max-h-[450px] flex-col gap-4 overflow-y-auto pr-2" data-testid="ui-settings" onSubmit={(event) => void save(event)} noValidate>
      <header>
        <h2 className="text-[2.25rem] font-semibold leading-tight">UI Settings</h2>
        <p className="text-neutral-400">Manage your Tessil Settings here</p>
      </header>
      <h3 className="text-lg font-bold">Inside Map View</h3>
      {SWITCHES.map(({ name, label }) => (
        <Controller
          key={name}
          control={form.control}
          name={name}
          render={({ field }) => (
            <label className="flex items-center gap-3 text-sm">
              <Switch checked={field.value} onCheckedChange={field.onChange} aria-label={label} />
              {label}
            </label>
          )}
        />
      ))}
      <ColourField label="Set default selection color" name="selectionColor" form={form} />
      <ColourField label="Set dashboard color" name="dashboardColor" form={form} />
      <div className="flex items-center gap-3 text-sm">
        Also change selection color to this color?
        <button
          type="button"
          className={`${green} px-2 py-1 text-xs`}
          onClick={() => form.setValue("selectionColor", form.getValues("dashboardColor"), { shouldValidate: true, shouldDirty: true })}
        >
          Yes, update selection color
        </button>
      </div>
      <button type="submit" className={`${green} self-center px-4 py-2`}>
        Save Settings
      </button>
    </form>
  );
}
