import { PlasmicTextInputFromTessil, type PlasmicTextInputFromTessilProps } from "./plasmic/tessil/PlasmicTextInputFromTessil";

/** The text input on dark surfaces: white text, no visible border or shadow unless the caller says. */
export function TextInputFromTessil(props: PlasmicTextInputFromTessilProps) {
  return <PlasmicTextInputFromTessil style={{ color: "#ffffff", border: "1px solid transparent", boxShadow: "none" }} {...props} />;
}

export default TextInputFromTessil;
