import type { CSSProperties } from "react";
import { clsx } from "clsx";
import { PROJECT_CSS, renderNode, type NodeOverride } from "../../../../src/PlasmicComponents/plasmic/runtime";
import sty from "./QuilloLabel.module.css";

export interface QuilloLabelProps {
  className?: string;
  style?: CSSProperties;
  root?: NodeOverride;
  logo?: NodeOverride;
}

/** The brand line above the account forms: "Sign in with your", the brand's mark and name, "account". */
export function QuilloLabel(props: QuilloLabelProps) {
  return renderNode(
    "div",
    { className: clsx(PROJECT_CSS, sty.root, props.className), style: props.style, "data-plasmic-name": "quilloLabel" },
    props.root,
    <>
      <span>Sign in with your</span>
      {renderNode(
        "svg",
        { className: sty.logo, viewBox: "0 0 24 24", "aria-hidden": true, "data-plasmic-name": "logo" },
        props.logo,
        <>
          <circle cx="11" cy="11" r="8" fill="none" stroke="#4ade80" strokeWidth="3" />
          <path d="M15 15l5 5" stroke="#4ade80" strokeWidth="3" strokeLinecap="round" />
        </>,
      )}
      <span className={sty.brand} data-plasmic-name="brandName">
        <span className={sty.brandFirst}>Quil</span>
        <span className={sty.brandSecond}>lo</span>
      </span>
      <span>account</span>
    </>,
  );
}
