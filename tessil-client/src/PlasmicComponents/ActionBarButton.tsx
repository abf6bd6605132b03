import { Tooltip, type TooltipProps } from "../CoreComponents/Tooltip/Tooltip";
import { PlasmicActionBarButton, type PlasmicActionBarButtonProps } from "./plasmic/tessil/PlasmicActionBarButton";

export type ActionBarButtonProps = PlasmicActionBarButtonProps & Omit<TooltipProps, "children">;

/** An action-bar button with its tooltip (text and key label, after a long hover by default). */
export function ActionBarButton({
  tooltipText,
  shortCutLabel,
  activateMethod,
  tooltipContent,
  closeOnClick,
  tooltipColor,
  showArrow,
  tooltipInnerClass,
  tooltipOuterClass,
  placement,
  ...button
}: ActionBarButtonProps) {
  return (
    <Tooltip
      {...{ tooltipText, shortCutLabel, activateMethod, tooltipContent, closeOnClick, tooltipColor, showArrow, tooltipInnerClass, tooltipOuterClass, placement }}
    >
      {(setTriggerRef) => <PlasmicActionBarButton {...button} ref={setTriggerRef} />}
    </Tooltip>
  );
}

export default ActionBarButton;
