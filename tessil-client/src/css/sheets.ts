// The four style sheets of every page, in the order that decides which wins on equal weight:
// the account kit's, the generated controls' runtime, the fonts, and the program's own.
import "../../packages/quillo-common-components/src/styles.css";
import "../PlasmicComponents/plasmic/runtime.css";
import "./fonts.css";
import "./program.css";
