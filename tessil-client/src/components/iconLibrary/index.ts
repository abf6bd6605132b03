// The icon library: registry, search, loading, the icon component and the picker's frame.
export { iconRegistry, iconNames, iconKey, ICON_KEY_PREFIX, ICON_EXTENSION } from "./registry";
export {
  searchIcon,
  loadIcon,
  getAvailableStyles,
  IconLoader,
  matchIconNames,
  NoIcon,
  ICON_STYLES,
  type IconStyle,
  type IconSearchResult,
  type IconLoaderProps,
} from "./iconLibrary";
export type { IconComponent, IconProps } from "./libraryIcon";
export { PlasmicEmojiAndIconSelection } from "../../PlasmicComponents/plasmic/tessil/PlasmicEmojiAndIconSelection";
