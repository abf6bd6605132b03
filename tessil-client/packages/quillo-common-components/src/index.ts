export { RUNNING_IN_HOST } from "./runningInHost";
// The front end's icon library, shared under the same names.
export {
  searchIcon,
  loadIcon,
  getAvailableStyles,
  IconLoader,
  iconRegistry,
  PlasmicEmojiAndIconSelection,
} from "../../../src/components/iconLibrary";
