import { PlasmicSelect, type PlasmicSelectProps } from "./plasmic/tessil/PlasmicSelect";
import { PlasmicSelect__Option, type PlasmicSelect__OptionProps } from "./plasmic/tessil/PlasmicSelect__Option";
import { PlasmicSelect__OptionGroup, type PlasmicSelect__OptionGroupProps } from "./plasmic/tessil/PlasmicSelect__OptionGroup";

export type { SelectOption } from "./plasmic/tessil/PlasmicSelect";

/** One option. Inside a `Select` it describes an entry of the list; alone it just draws one. */
export function Select__Option(props: PlasmicSelect__OptionProps) {
  return <PlasmicSelect__Option {...props} />;
}
Select__Option.selectRole = "option" as const;

/** A titled group of options. */
export function Select__OptionGroup(props: PlasmicSelect__OptionGroupProps) {
  return <PlasmicSelect__OptionGroup {...props} />;
}
Select__OptionGroup.selectRole = "group" as const;

export function Select(props: PlasmicSelectProps) {
  return <PlasmicSelect {...props} />;
}
Select.Option = Select__Option;
Select.OptionGroup = Select__OptionGroup;

export default Select;
