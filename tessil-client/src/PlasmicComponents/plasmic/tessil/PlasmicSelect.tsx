import { Children, isValidElement, useRef, type CSSProperties, type ReactElement, type ReactNode, type Ref } from "react";
import {
  DismissButton,
  HiddenSelect,
  Overlay,
  mergeProps,
  useButton,
  useFocusRing,
  useListBox,
  useListBoxSection,
  useObjectRef,
  useOption,
  usePopover,
  useSelect,
} from "react-aria";
import { Item, Section, useSelectState, type ListState, type Node, type SelectState } from "react-stately";
import { clsx } from "clsx";
import { PROJECT_CSS, isOn, passthrough, renderNode, slot, variantClasses, type NodeOverride, type Toggle } from "../runtime";
import { PlasmicSelect__Option, type PlasmicSelect__OptionProps } from "./PlasmicSelect__Option";
import { PlasmicSelect__OptionGroup, type PlasmicSelect__OptionGroupProps } from "./PlasmicSelect__OptionGroup";
import { PlasmicSelect__Overlay } from "./PlasmicSelect__Overlay";
import { ChevronDownSvgIcon } from "./icons/PlasmicIcon__ChevronDownSvg";
import sty from "./PlasmicSelect.module.css";

/** An option given as data: a value, or a value with its label; or a titled group of them. */
export type SelectOption =
  | string
  | { value: string; label?: ReactNode; textValue?: string; isDisabled?: boolean }
  | { title: string; children: SelectOption[] };

export type SelectColor =
  | "softBlue" | "softCyan" | "softGreen" | "softYellow" | "softOrange"
  | "softRed" | "softPink" | "softPurple" | "softGray" | "clear";

export interface PlasmicSelectProps {
  showPlaceholder?: Toggle<"showPlaceholder">;
  isOpen?: Toggle<"isOpen">;
  isDisabled?: Toggle<"isDisabled">;
  isShowingLeftIcon?: Toggle<"isShowingLeftIcon">;
  color?: SelectColor;
  size?: "small";
  value?: string | null;
  defaultValue?: string;
  name?: string;
  "aria-label"?: string;
  "aria-labelledby"?: string;
  options?: SelectOption[];
  onChange?: (value: string) => void;
  leftIconSlot?: ReactNode;
  selectedContent?: ReactNode;
  placeholder?: ReactNode;
  children?: ReactNode;
  className?: string;
  style?: CSSProperties;
  ref?: Ref<HTMLButtonElement>;
  root?: NodeOverride;
  trigger?: NodeOverride;
  contentContainer?: NodeOverride;
  dropdownIcon?: NodeOverride;
  overlay?: NodeOverride;
  [passthrough: `data-${string}`]: unknown;
}

interface OptionData {
  isDisabled?: boolean;
  props?: PlasmicSelect__OptionProps;
}

function textOf(node: ReactNode, fallback: string): string {
  return typeof node === "string" || typeof node === "number" ? String(node) : fallback;
}

/** Turns `options` or `Select.Option` / `Select.OptionGroup` children into the list's collection. */
function toCollection(options: SelectOption[] | undefined, children: ReactNode, disabled: string[]): ReactElement[] {
  if (options) {
    return options.map((option) => {
      if (typeof option === "string") return <Item key={option} textValue={option}>{option}</Item>;
      if ("title" in option) {
        return <Section key={`group:${option.title}`} title={option.title}>{toCollection(option.children, undefined, disabled) as never}</Section>;
      }
      if (option.isDisabled) disabled.push(option.value);
      const label = option.label ?? option.value;
      return <Item key={option.value} textValue={option.textValue ?? textOf(label, option.value)}>{label}</Item>;
    });
  }
  const items: ReactElement[] = [];
  Children.forEach(children, (child) => {
    if (!isValidElement(child)) return;
    const marker = (child.type as { selectRole?: string }).selectRole;
    if (marker === "option") {
      const props = child.props as PlasmicSelect__OptionProps;
      const value = props.value ?? textOf(props.children, "");
      if (isOn("isDisabled", props.isDisabled)) disabled.push(value);
      const content = slot(props.children, "Option");
      items.push(<Item key={value} textValue={props.textValue ?? textOf(content, value)}>{content}</Item>);
    } else if (marker === "group") {
      const props = child.props as PlasmicSelect__OptionGroupProps;
      const title = textOf(slot(props.title, "Group Name"), "");
      items.push(<Section key={`group:${title}:${items.length}`} title={slot(props.title, "Group Name")}>{toCollection(undefined, props.children, disabled) as never}</Section>);
    }
  });
  return items;
}

export function PlasmicSelect(props: PlasmicSelectProps) {
  const disabledKeys: string[] = [];
  const collection = toCollection(props.options, props.children, disabledKeys);
  const disabled = isOn("isDisabled", props.isDisabled);
  const state = useSelectState<OptionData>({
    children: collection as never,
    selectedKey: props.value === undefined ? undefined : props.value,
    defaultSelectedKey: props.defaultValue,
    onSelectionChange: (key: React.Key | null) => {
      if (key !== null) props.onChange?.(String(key));
    },
    isDisabled: disabled,
    disabledKeys,
    "aria-label": props["aria-label"],
    "aria-labelledby": props["aria-labelledby"],
  } as never);
  const triggerRef = useObjectRef(props.ref);
  const ariaProps = { "aria-label": props["aria-label"], "aria-labelledby": props["aria-labelledby"], isDisabled: disabled, label: undefined };
  const { triggerProps, valueProps, menuProps } = useSelect(ariaProps, state, triggerRef);
  const { buttonProps } = useButton(triggerProps, triggerRef);
  const { focusProps, isFocusVisible } = useFocusRing();

  const selected = state.selectedItem;
  const showPlaceholder = isOn("showPlaceholder", props.showPlaceholder) || !selected;
  const rootClass = clsx(
    PROJECT_CSS,
    sty.root,
    variantClasses(sty, {
      showPlaceholder,
      isOpen: state.isOpen || isOn("isOpen", props.isOpen),
      isDisabled: props.isDisabled,
      isShowingLeftIcon: props.isShowingLeftIcon,
      color: props.color,
      size: props.size,
    }),
    props.className,
  );
  const content = showPlaceholder ? (
    <span className={sty.placeholder}>{slot(props.placeholder, "Select…")}</span>
  ) : (
    slot(props.selectedContent, selected?.rendered ?? "Selected")
  );

  return renderNode(
    "div",
    { ...passthrough(props as Record<string, unknown>, ["onChange"]), className: rootClass, style: props.style, "data-plasmic-root": "" },
    props.root,
    <>
      <HiddenSelect state={state} triggerRef={triggerRef} name={props.name} isDisabled={disabled} label={props["aria-label"]} />
      {renderNode(
        "button",
        { ...mergeProps(buttonProps, focusProps), ref: triggerRef, className: clsx(sty.trigger, isFocusVisible && sty.focusVisible) },
        props.trigger,
        <>
          {renderNode(
            "span",
            { ...valueProps, className: sty.contentContainer },
            props.contentContainer,
            <>
              <span className={sty.leftIconContainer}>{props.leftIconSlot}</span>
              {content}
            </>,
          )}
          {renderNode(ChevronDownSvgIcon, { className: sty.dropdownIcon }, props.dropdownIcon)}
        </>,
      )}
      {state.isOpen && (
        <SelectPopover state={state} triggerRef={triggerRef} override={props.overlay}>
          <SelectListBox menuProps={menuProps} state={state} />
        </SelectPopover>
      )}
    </>,
  );
}

function SelectPopover({
  state,
  triggerRef,
  override,
  children,
}: {
  state: SelectState<OptionData>;
  triggerRef: React.RefObject<HTMLButtonElement | null>;
  override: NodeOverride;
  children: ReactNode;
}) {
  const popoverRef = useRef<HTMLDivElement>(null);
  const { popoverProps, placement } = usePopover(
    { triggerRef, popoverRef, placement: "bottom start", offset: 0, isNonModal: false },
    state,
  );
  const relativePlacement = placement === "top" || placement === "left" || placement === "right" ? placement : "bottom";
  const width = triggerRef.current?.offsetWidth;
  return (
    <Overlay>
      <div {...popoverProps} ref={popoverRef} style={{ ...popoverProps.style, minWidth: width }}>
        {renderNode(PlasmicSelect__Overlay, { relativePlacement }, override, children)}
        <DismissButton onDismiss={state.close} />
      </div>
    </Overlay>
  );
}

function SelectListBox({ menuProps, state }: { menuProps: object; state: ListState<OptionData> }) {
  const listRef = useRef<HTMLUListElement>(null);
  const { listBoxProps } = useListBox({ ...menuProps, autoFocus: "first" } as never, state, listRef);
  const nodes = [...state.collection];
  return (
    <ul {...listBoxProps} ref={listRef} className={sty.listbox}>
      {nodes.map((node, index) =>
        node.type === "section" ? (
          <SelectSection key={node.key} section={node} state={state} isFirst={index === 0} />
        ) : (
          <SelectOption key={node.key} item={node} state={state} />
        ),
      )}
    </ul>
  );
}

function SelectSection({ section, state, isFirst }: { section: Node<OptionData>; state: ListState<OptionData>; isFirst: boolean }) {
  const { itemProps, headingProps, groupProps } = useListBoxSection({ heading: section.rendered, "aria-label": section["aria-label"] });
  const children = [...state.collection.getChildren!(section.key)];
  return (
    <PlasmicSelect__OptionGroup
      {...(itemProps as object)}
      isFirst={isFirst}
      noTitle={!section.rendered}
      title={section.rendered}
      titleContainer={headingProps as NodeOverride}
      optionsContainer={groupProps as NodeOverride}
    >
      {children.map((item) => (
        <SelectOption key={item.key} item={item} state={state} />
      ))}
    </PlasmicSelect__OptionGroup>
  );
}

function SelectOption({ item, state }: { item: Node<OptionData>; state: ListState<OptionData> }) {
  const ref = useRef<HTMLLIElement>(null);
  const { optionProps, isSelected, isFocused, isDisabled } = useOption({ key: item.key }, state, ref);
  return (
    <PlasmicSelect__Option {...(optionProps as object)} ref={ref} isSelected={isSelected} isHighlighted={isFocused} isDisabled={isDisabled}>
      {item.rendered}
    </PlasmicSelect__Option>
  );
}
