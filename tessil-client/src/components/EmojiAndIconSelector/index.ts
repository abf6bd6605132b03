// The emoji and icon picker, the emoji suggestion strip and the icon renderer of maps, folders and link buttons.
export { EmojiAndIconSelectorWrapper, type EmojiAndIconSelectorWrapperProps } from "./EmojiAndIconSelectorWrapper";
export { CustomEmojiPicker, SHOW_MORE_ID, type CustomEmojiPickerProps } from "./CustomEmojiPicker";
export { FolderMapIconRenderer } from "./FolderMapIconRenderer";
export { getNextSection, getPreviousSection, moveInGrid, ICONS_PER_ROW, type IconSection, type GridSection, type GridMove, type GridPosition } from "./gridMoves";
export { ICON_COLORS, type IconColorsType, type IconColorKey } from "./iconColors";
export type { ExtendedEmojiDataType } from "./suggestionStrip";
