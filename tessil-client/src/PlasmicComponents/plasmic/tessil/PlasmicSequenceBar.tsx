import type { CSSProperties, ReactNode } from "react";
import { clsx } from "clsx";
import { PROJECT_CSS, passthrough, renderNode, slot, variantClasses, type NodeOverride, type Toggle } from "../runtime";
import { ChevronLeftSvgIcon } from "./icons/PlasmicIcon__ChevronLeftSvg";
import { ChevronRightSvgIcon } from "./icons/PlasmicIcon__ChevronRightSvg";
import { PlusIcon } from "./icons/PlasmicIcon__PlusIcon";
import { PlasmicFloatingBar } from "./PlasmicFloatingBar";
import sty from "./PlasmicSequenceBar.module.css";

export type PersistenceState = "currentStepOnly" | "allFutureSteps" | "allSteps";

export interface PlasmicSequenceBarProps {
  /** The previous arrow is dimmed. */
  previousDisabled?: Toggle<"previousDisabled">;
  /** The next arrow is dimmed. */
  nextDisabled?: Toggle<"nextDisabled">;
  /** The step-persistence indicator's state. */
  persistence?: PersistenceState;
  /** The current step number. */
  currentStep?: ReactNode;
  /** The number of steps. */
  count?: ReactNode;
  className?: string;
  style?: CSSProperties;
  root?: NodeOverride;
  previousButton?: NodeOverride;
  stepDisplay?: NodeOverride;
  addButton?: NodeOverride;
  secondPlusButton?: NodeOverride;
  persistenceDropdown?: NodeOverride;
  nextButton?: NodeOverride;
  [passthrough: `data-${string}` | `aria-${string}`]: unknown;
}

/** The bar under the face: grey-transparent, 12-pixel corners. */
function BarRoot(props: { className?: string; style?: CSSProperties; children?: ReactNode }) {
  return <PlasmicFloatingBar backgroundStyle="greyTransparent" cornerRadius="_12" overflowShow {...props} />;
}

/** The sequence bar's face: previous arrow, "current / count", the add button and the next arrow. */
export function PlasmicSequenceBar(props: PlasmicSequenceBarProps) {
  const variants = variantClasses(sty, { previousDisabled: props.previousDisabled, nextDisabled: props.nextDisabled });
  const className = clsx(PROJECT_CSS, sty.root, variants, props.className);
  const own = { ...passthrough(props as Record<string, unknown>), style: props.style, "data-plasmic-root": "" };
  const content = (
    <>
      {renderNode("button", { type: "button", className: sty.previousButton, "data-node": "previousButton", "aria-label": "Previous step" }, props.previousButton, <ChevronLeftSvgIcon className={sty.arrowIcon} />)}
      {renderNode(
        "div",
        { className: sty.stepDisplay, "data-node": "stepDisplay" },
        props.stepDisplay,
        <>
          <span>{slot(props.currentStep, "0")}</span>
          <span className={sty.slash}>/</span>
          <span>{slot(props.count, "0")}</span>
        </>,
      )}
      {renderNode("button", { type: "button", className: sty.addButton, "data-node": "addButton", "aria-label": "Add to sequence" }, props.addButton, <PlusIcon className={sty.plusIcon} />)}
      {renderNode("button", { type: "button", className: sty.addButton, "data-node": "secondPlusButton" }, props.secondPlusButton, <PlusIcon className={sty.plusIcon} />)}
      {renderNode(
        "div",
        { className: clsx(sty.persistence, props.persistence && sty[`persistence_${props.persistence}`]), "data-node": "persistenceDropdown" },
        props.persistenceDropdown,
      )}
      {renderNode("button", { type: "button", className: sty.nextButton, "data-node": "nextButton", "aria-label": "Next step" }, props.nextButton, <ChevronRightSvgIcon className={sty.arrowIcon} />)}
    </>
  );
  return renderNode(BarRoot, { ...own, className },
    props.root,
    content,
  );
}
