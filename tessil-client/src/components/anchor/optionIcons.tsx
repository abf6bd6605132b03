/** The small drawings of the formatting, distribution and edge-alignment options. */
import { AlignEndHorizontal, AlignEndVertical, AlignStartHorizontal, AlignStartVertical, AlignHorizontalSpaceAround, AlignVerticalSpaceAround, Bold, Italic, Strikethrough, Underline } from "lucide-react";
import type { ReactNode } from "react";
import type { WholeNoteFlag } from "../../utils/mapStoreFN/mapStoreFN_styles";
import type { AlignDirection, DistributeDirection } from "../../utils/hooks/useAlignItems";

const SIZE = 14;

export const FORMATTING_ICONS: Record<WholeNoteFlag, ReactNode> = {
  isBold: <Bold size={SIZE} aria-hidden />,
  isItalic: <Italic size={SIZE} aria-hidden />,
  isUnderlined: <Underline size={SIZE} aria-hidden />,
  isStrikeThrough: <Strikethrough size={SIZE} aria-hidden />,
};

export const DISTRIBUTION_ICONS: Record<DistributeDirection, ReactNode> = {
  horizontal: <AlignHorizontalSpaceAround size={SIZE} aria-hidden />,
  vertical: <AlignVerticalSpaceAround size={SIZE} aria-hidden />,
};

export const ALIGNMENT_ICONS: Record<AlignDirection, ReactNode> = {
  left: <AlignStartVertical size={SIZE} aria-hidden />,
  right: <AlignEndVertical size={SIZE} aria-hidden />,
  top: <AlignStartHorizontal size={SIZE} aria-hidden />,
  bottom: <AlignEndHorizontal size={SIZE} aria-hidden />,
};
