import { createElement, type ComponentType, type CSSProperties, type SVGProps } from "react";

export interface IconProps extends SVGProps<SVGSVGElement> {
  className?: string;
  style?: CSSProperties;
  /** Drawn as the graphic's title. */
  title?: string;
}

export type IconComponent = ComponentType<IconProps>;

type SvgNode = [tag: string, attributes: Record<string, string>];

const STROKE = { fill: "none", stroke: "currentColor", strokeWidth: 2, strokeLinecap: "round", strokeLinejoin: "round" } as const;
const FILL = { fill: "currentColor", stroke: "none" } as const;

function draw(nodes: SvgNode[], keyPrefix: string) {
  return nodes.map(([tag, attributes], index) => createElement(tag, { key: `${keyPrefix}${index}`, ...attributes }));
}

/**
 * An icon of the library: a 24 × 24 drawing in the current text colour, 1 em high unless told
 * otherwise. Duotone icons lay their filled layer at 25 % under the strokes.
 */
export function libraryIcon(name: string, drawing: "stroke" | "fill" | "duotone", nodes: SvgNode[], underlay?: SvgNode[]): IconComponent {
  function LibraryIcon({ title, ...props }: IconProps) {
    return (
      <svg
        xmlns="http://www.w3.org/2000/svg"
        viewBox="0 0 24 24"
        height="1em"
        width="1em"
        role={title ? "img" : undefined}
        aria-hidden={title ? undefined : true}
        {...(drawing === "fill" ? FILL : STROKE)}
        {...props}
      >
        {title ? <title>{title}</title> : null}
        {underlay ? (
          <g opacity={0.25} {...FILL}>
            {draw(underlay, "u")}
          </g>
        ) : null}
        {draw(nodes, "n")}
      </svg>
    );
  }
  LibraryIcon.displayName = name;
  return LibraryIcon;
}
