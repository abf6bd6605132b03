import {
  cloneElement,
  createElement,
  isValidElement,
  type CSSProperties,
  type ElementType,
  type ReactElement,
  type ReactNode,
} from "react";
import { mergeProps } from "react-aria";
import { clsx } from "clsx";

/**
 * The small runtime behind every generated control: variants become classes of the control's
 * style module, slots fall back to their default content, and every named node can be
 * overridden by the caller through a property of the node's name.
 */

// Properties of a node are whatever its element takes, so they are loosely typed here.
/** The class of every generated root: the default typography of the generated controls. */
export const PROJECT_CSS = "plasmic_default_styles";

// eslint-disable-next-line @typescript-eslint/no-explicit-any -- a node passes whatever DOM or component properties its element takes
export type NodeProps = Record<string, any> & { className?: string; style?: CSSProperties };

/**
 * How a caller overrides a named node:
 * - an object: extra properties; `className` is added, `style` merged over the node's own,
 *   event handlers run after the node's own;
 * - an element: replaces the node;
 * - a function: renders the node itself from the properties it would have had;
 * - `null`: hides the node.
 */
export type NodeOverride = NodeProps | ReactElement | ((props: NodeProps) => ReactNode) | null | undefined;

/** An on/off variant is set by `true` or by the group's own name. */
export type Toggle<Name extends string> = boolean | Name;

/** Style module classes of a control: `.group_value` for single-choice groups, `.group` for on/off. */
export type StyleModule = Readonly<Record<string, string>>;

/** True when an on/off variant is switched on. */
export function isOn(group: string, value: unknown): boolean {
  return value === true || value === group;
}

/**
 * Classes of the variants that are set. An unknown value has no class in the style module and
 * so leaves the default look.
 */
export function variantClasses(sty: StyleModule, variants: Record<string, unknown>): string[] {
  const classes: string[] = [];
  for (const [group, value] of Object.entries(variants)) {
    if (value === undefined || value === null || value === false) continue;
    const name = isOn(group, value) ? group : typeof value === "string" ? `${group}_${value}` : undefined;
    const cls = name === undefined ? undefined : sty[name];
    if (cls) classes.push(cls);
  }
  return classes;
}

/** The content of a slot, or its default when the caller gave none. */
export function slot(content: ReactNode, fallback: ReactNode): ReactNode {
  return content === undefined ? fallback : content;
}

/** Merges a caller's override into a node's own properties. */
export function overrideProps(own: NodeProps, override: NodeProps | undefined): NodeProps {
  if (!override) return own;
  const merged = mergeProps(own, override) as NodeProps;
  merged.className = clsx(own.className, override.className) || undefined;
  if (own.style || override.style) merged.style = { ...own.style, ...override.style };
  return merged;
}

/** Renders one named node: its tag with its own properties, unless the caller overrides it. */
export function renderNode(
  tag: ElementType,
  own: NodeProps,
  override: NodeOverride,
  children?: ReactNode,
): ReactNode {
  if (override === null) return null;
  if (isValidElement(override)) return override;
  const props = typeof override === "function" ? own : overrideProps(own, override);
  if (typeof override === "function") return override({ ...props, children });
  const content = "children" in props && props.children !== undefined ? (props.children as ReactNode) : children;
  return createElement(tag, { ...props, children: undefined }, content);
}

/** Gives an element extra classes (used to style a caller's icon placed in a slot). */
export function withClass(element: ReactNode, className: string): ReactNode {
  if (!isValidElement<{ className?: string }>(element)) return element;
  return cloneElement(element, { className: clsx(className, element.props.className) });
}

/** Keeps only the DOM-safe passthrough properties (data-*, aria-*, id, handlers, title). */
export function passthrough(props: Record<string, unknown>, handled: readonly string[] = []): NodeProps {
  const out: NodeProps = {};
  for (const [key, value] of Object.entries(props)) {
    if (handled.includes(key)) continue;
    if (key.startsWith("data-") || key.startsWith("aria-") || key === "id" || key === "title" || key === "tabIndex" || /^on[A-Z]/.test(key)) {
      out[key] = value;
    }
  }
  return out;
}

/** Joins style modules: a control that extends another keeps the other's classes and adds its own. */
export function joinStyleModules(...modules: StyleModule[]): StyleModule {
  const joined: Record<string, string> = {};
  for (const module of modules) {
    for (const [key, cls] of Object.entries(module)) joined[key] = joined[key] ? `${joined[key]} ${cls}` : cls;
  }
  return joined;
}
