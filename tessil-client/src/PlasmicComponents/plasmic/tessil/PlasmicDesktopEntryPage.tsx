import type { CSSProperties, ReactNode } from "react";
import { clsx } from "clsx";
import { PROJECT_CSS, renderNode, slot, type NodeOverride } from "../runtime";
import sty from "./PlasmicDesktopEntryPage.module.css";

export interface PlasmicDesktopEntryPageProps {
  logo?: ReactNode;
  signInSignUpFormSlot?: ReactNode;
  className?: string;
  style?: CSSProperties;
  root?: NodeOverride;
  leftSide?: NodeOverride;
  headline?: NodeOverride;
  appPicture?: NodeOverride;
  rightSide?: NodeOverride;
}

/** A miniature of a map: stacks of notes joined by a connection, drawn in place of a screenshot. */
function AppPicture() {
  return (
    <>
      <rect width="500" height="300" rx="10" fill="#1c1917" />
      <rect x="0" y="0" width="500" height="26" rx="10" fill="#292524" />
      {[14, 30, 46].map((x) => (
        <circle key={x} cx={x} cy="13" r="5" fill="#57534e" />
      ))}
      <path d="M170 110 C 230 110, 250 190, 310 190" stroke="#4ade80" strokeWidth="2" fill="none" />
      {[
        [50, 60],
        [310, 150],
      ].map(([x, y]) => (
        <g key={x}>
          {[0, 1, 2].map((i) => (
            <rect key={i} x={x} y={y! + i * 34} width="120" height="28" rx="5" fill={i === 0 ? "#44403c" : "#292524"} />
          ))}
        </g>
      ))}
      <rect x="40" y="200" width="200" height="80" rx="8" fill="none" stroke="#57534e" strokeDasharray="6 4" />
    </>
  );
}

/** The signed-out page: a picture of the program on the left (wide windows only), the form on the right. */
export function PlasmicDesktopEntryPage(props: PlasmicDesktopEntryPageProps) {
  return renderNode(
    "div",
    { className: clsx(PROJECT_CSS, sty.root, props.className), style: props.style, "data-plasmic-root": "" },
    props.root,
    <>
      {renderNode(
        "section",
        { className: sty.leftSide, "data-plasmic-name": "leftSide" },
        props.leftSide,
        <>
          <div className={sty.logo} data-plasmic-name="logo" role="img" aria-label="Tessil">
            {slot(props.logo, null)}
          </div>
          {renderNode(
            "h1",
            { className: sty.headline },
            props.headline,
            <>
              Your notes, <em>mapped</em>.
            </>,
          )}
          {renderNode("svg", { className: sty.appPicture, viewBox: "0 0 500 300", "aria-hidden": true, "data-plasmic-name": "appPicture" }, props.appPicture, <AppPicture />)}
        </>,
      )}
      {renderNode("section", { className: sty.rightSide, "data-plasmic-name": "rightSide" }, props.rightSide, slot(props.signInSignUpFormSlot, null))}
    </>,
  );
}
