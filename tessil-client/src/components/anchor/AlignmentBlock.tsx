import { AlignmentSelection } from "./AlignmentSelection";
import { MultiOptionButton, type MultiOptionButtonProps } from "./MultiOptionButton";
import css from "./options.module.css";

export interface AlignmentBlockProps {
  /** Further inputs of the distribution button. */
  multiOptionButton?: Partial<Omit<MultiOptionButtonProps, "type">>;
}

/** A menu row's alignment look: the edge-alignment tiles above the distribution button. */
export function AlignmentBlock({ multiOptionButton }: AlignmentBlockProps) {
  return (
    <span className={css.alignmentBlock}>
      <AlignmentSelection />
      <MultiOptionButton {...multiOptionButton} type="distributeEquidistantly" />
    </span>
  );
}
