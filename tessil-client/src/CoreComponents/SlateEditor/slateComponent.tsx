/**
 * Drawing of rich-text documents: the element and leaf renderers that the note editor and the
 * read-only view share, and the read-only view itself.
 */
import { useRef, useState, type CSSProperties, type MouseEvent, type ReactNode } from "react";
import { useSnapshot } from "valtio";
import { openExternalAddress } from "../../components/links/openInDefaultBrowser";
import { themeStore } from "../../stores/themeStore";
import type { ButtonItemData, ItemData, ParentType } from "../../stores/types";
import { MultiRoleButton } from "../MultiRoleButton/MultiRoleButton";
import type { CustomElement, CustomText, ElementRenderArgs, ImageElement, LeafRenderArgs, LinkElement } from "./slatetypes";

export type { ElementRenderArgs, LeafRenderArgs };

export interface ItemParent {
  parentId: string;
  parentType: ParentType;
}

export interface ElementsProps extends ElementRenderArgs {
  item?: ItemData;
  isSelected?: boolean;
  itemParent?: ItemParent;
}

export const PLACEHOLDER_IMAGE = "/images/placeholderImg.jpg";

export function ParagraphElement({ attributes, children }: ElementRenderArgs) {
  return (
    <p {...attributes} style={{ fontWeight: "inherit", padding: "0px 2px 2px 2px" }}>
      {children}
    </p>
  );
}

/**
 * A link in a note. A plain click selects or edits the note around it, so the link is not
 * followed; a Meta-click opens the address and goes no further.
 */
export function Link({ attributes, children, element }: ElementRenderArgs) {
  const { defaultLinkColor } = useSnapshot(themeStore);
  const url = (element as LinkElement).url;
  const onClick = (event: MouseEvent<HTMLAnchorElement>) => {
    event.preventDefault();
    if (!event.metaKey) return;
    event.stopPropagation();
    openExternalAddress(url);
  };
  return (
    <a
      {...attributes}
      href={url}
      target="_blank"
      rel="noopener noreferrer"
      onClick={onClick}
      style={{ color: defaultLinkColor, cursor: "pointer", padding: "2px" }}
    >
      {children}
    </a>
  );
}

const imageStyle: CSSProperties = {
  minWidth: 50,
  width: "100%",
  height: "100%",
  objectFit: "contain",
  transform: "matrix(1, 0, 0, 1, 0, 0)",
  imageRendering: "auto",
};

/** A picture; one that fails to load shows the placeholder picture instead, once. */
export function Image({ attributes, children, element }: ElementRenderArgs) {
  const url = (element as ImageElement).url;
  const [failed, setFailed] = useState<string | undefined>();
  const src = failed === url ? PLACEHOLDER_IMAGE : url;
  return (
    <div {...attributes} style={{ width: "100%", height: "100%" }}>
      <span style={{ display: "none" }}>{children}</span>
      <img
        src={src}
        loading="lazy"
        draggable={false}
        onDragStart={(event) => event.preventDefault()}
        onError={() => {
          if (src !== PLACEHOLDER_IMAGE) setFailed(url);
        }}
        style={imageStyle}
      />
    </div>
  );
}

/** Draws any element by its type; unknown types draw as paragraphs. */
export function Elements({ item, isSelected, itemParent, ...args }: ElementsProps) {
  switch (args.element.type) {
    case "Button":
      return (
        <MultiRoleButton
          props={args}
          style={{}}
          type="item"
          item={item as ButtonItemData | undefined}
          isSelected={isSelected}
          parent={itemParent}
        />
      );
    case "Link":
      return <Link {...args} />;
    case "Image":
      return <Image {...args} />;
    default:
      return <ParagraphElement {...args} />;
  }
}

/** A text leaf with its marks, innermost first: bold, italic, underline, strike-through, highlight. */
export function Leaf({ attributes, children, leaf }: LeafRenderArgs) {
  let content = children;
  if (leaf.isBold) content = <strong>{content}</strong>;
  if (leaf.isItalic) content = <em>{content}</em>;
  if (leaf.isUnderlined) content = <u>{content}</u>;
  if (leaf.isStrikeThrough) content = <s>{content}</s>;
  if (typeof leaf.highlight === "string" && leaf.highlight) {
    content = <span style={{ padding: "0px 2px", color: leaf.highlight }}>{content}</span>;
  }
  return <span {...attributes}>{content}</span>;
}

// ---------------------------------------------------------------------------------------
// The read-only view

const isRecord = (value: unknown): value is Record<string, unknown> => typeof value === "object" && value !== null;
const NO_ATTRIBUTES = {};
/** Drawn for an empty leaf, so that an empty paragraph keeps the height of a line. */
const EMPTY_LEAF = "\uFEFF";

interface DrawContext {
  item?: ItemData;
  isSelected?: boolean;
  itemParent?: ItemParent;
}

/** One node of a stored document; anything that is neither an element with children nor a leaf draws nothing. */
function drawNode(node: unknown, key: number, context: DrawContext): ReactNode {
  if (!isRecord(node)) return null;
  if (Array.isArray(node.children)) {
    return (
      <Elements key={key} attributes={NO_ATTRIBUTES} element={node as unknown as CustomElement} {...context}>
        {node.children.map((child, index) => drawNode(child, index, context))}
      </Elements>
    );
  }
  if (typeof node.text !== "string") return null;
  const leaf = node as unknown as CustomText;
  return (
    <Leaf key={key} attributes={NO_ATTRIBUTES} leaf={leaf} text={leaf}>
      {leaf.text === "" ? EMPTY_LEAF : leaf.text}
    </Leaf>
  );
}

export interface SlateViewProps {
  slateContent: unknown;
  item?: ItemData;
  hide: boolean;
  isSelected?: boolean;
  parent?: ItemParent & { parentName?: string };
}

/**
 * A whole document, read-only, without an editor. Its drawing is made again only when the
 * item's `lastInteraction` changes (compared by identity, so a new date with the same time
 * counts): whoever changes a document stamps its item.
 */
export function SlateView({ slateContent, item, hide, isSelected, parent }: SlateViewProps) {
  const stamp: unknown = item ? item.lastInteraction : slateContent;
  const drawn = useRef<{ stamp: unknown; content: ReactNode } | undefined>(undefined);
  if (!drawn.current || drawn.current.stamp !== stamp) {
    const context: DrawContext = { item, isSelected, itemParent: parent && { parentId: parent.parentId, parentType: parent.parentType } };
    const content = Array.isArray(slateContent) ? slateContent.map((block, index) => drawNode(block, index, context)) : null;
    drawn.current = { stamp, content };
  }
  return (
    <div
      className="slate-view"
      style={{
        width: "100%",
        fontSize: "inherit",
        lineHeight: 1.5,
        whiteSpace: "pre-wrap",
        wordBreak: "break-word",
        color: "inherit",
        height: "auto",
        borderRadius: item?.style?.border?.isSquared ? 0 : "1em",
        display: hide ? "none" : undefined,
      }}
    >
      {drawn.current.content}
    </div>
  );
}
