import type { CSSProperties, ReactNode, Ref, SVGProps } from "react";

export interface IconProps extends Omit<SVGProps<SVGSVGElement>, "ref"> {
  className?: string;
  style?: CSSProperties;
  /** Drawn as the graphic's title (a tooltip and its accessible name). */
  title?: string;
  ref?: Ref<SVGSVGElement>;
}

/** A small vector icon that draws in the current text colour and is 1 em high by default. */
export function makeIcon(name: string, viewBox: string, art: ReactNode, defaults: SVGProps<SVGSVGElement> = {}) {
  function Icon({ title, className, style, ref, ...rest }: IconProps) {
    return (
      <svg
        xmlns="http://www.w3.org/2000/svg"
        viewBox={viewBox}
        height="1em"
        fill="none"
        stroke="currentColor"
        role={title ? "img" : undefined}
        aria-hidden={title ? undefined : true}
        {...defaults}
        {...rest}
        ref={ref}
        className={className}
        style={style}
      >
        {title ? <title>{title}</title> : null}
        {art}
      </svg>
    );
  }
  Icon.displayName = name;
  return Icon;
}
