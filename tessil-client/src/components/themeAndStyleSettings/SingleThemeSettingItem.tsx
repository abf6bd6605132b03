/** One theme setting: a colour field or a text field. */
import { Pencil } from "lucide-react";
import { ColorField } from "./ColorField";
import type { ThemeSettingsProps } from "./themeSettings";

export interface SingleThemeSettingItemProps {
  setting: ThemeSettingsProps;
  onChange: (value: string) => void;
}

export function SingleThemeSettingItem({ setting, onChange }: SingleThemeSettingItemProps) {
  if (setting.type === "color-picker") return <ColorField label={setting.label} value={setting.value} onChange={onChange} />;
  return (
    <label className="flex items-center gap-2 text-sm text-white" data-testid="theme-field" data-key={setting.label}>
      <span className="whitespace-nowrap">{setting.label}:</span>
      <Pencil size={14} style={{ color: "#BBF7D0" }} aria-hidden />
      <input
        className="min-w-0 flex-1 rounded-md bg-white/5 px-2 py-1 text-right text-white outline-none"
        value={setting.value}
        onChange={(event) => onChange(event.target.value)}
        data-testid="theme-input"
      />
    </label>
  );
}
