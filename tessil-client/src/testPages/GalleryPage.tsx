import { useState } from "react";
import { createRoot } from "react-dom/client";
import { Toaster } from "sonner";
import { Button, ButtonFromTessil } from "../PlasmicComponents/Button";
import { TextInputFromTessil } from "../PlasmicComponents/TextInputFromTessil";
import { Select } from "../PlasmicComponents/Select";
import { Switch } from "../PlasmicComponents/Switch";
import { Slider } from "../PlasmicComponents/Slider";
import { Label } from "../PlasmicComponents/Label";
import { Description } from "../PlasmicComponents/Description";
import { ShortcutLabel } from "../PlasmicComponents/ShortcutLabel";
import { ChevronDownSvgIcon } from "../PlasmicComponents/plasmic/tessil/icons/PlasmicIcon__ChevronDownSvg";
import { ChevronUpSvgIcon } from "../PlasmicComponents/plasmic/tessil/icons/PlasmicIcon__ChevronUpSvg";
import { CommandIconFrameRoundIcon } from "../PlasmicComponents/plasmic/tessil/icons/PlasmicIcon__CommandIconFrameRound";
import { Icon6Icon } from "../PlasmicComponents/plasmic/tessil/icons/PlasmicIcon__Icon6";
import { SystemDotsVerticalIcon } from "../PlasmicComponents/plasmic/tessil/icons/PlasmicIcon__SystemDotsVertical";
import { SystemInfoCircle2Icon } from "../PlasmicComponents/plasmic/tessil/icons/PlasmicIcon__SystemInfoCircle2";
import { PROJECT_CSS } from "../PlasmicComponents/plasmic/runtime";
import type { ButtonColor } from "../PlasmicComponents/plasmic/tessil/PlasmicButton";
import { Badge } from "../ShadcnComponents/badge";
import { Button as PrimitiveButton } from "../ShadcnComponents/button";
import { Checkbox } from "../ShadcnComponents/checkbox";
import { Dialog, DialogContent, DialogDescription, DialogTitle, DialogTrigger } from "../ShadcnComponents/dialog";
import {
  DropdownMenu,
  DropdownMenuCheckboxItem,
  DropdownMenuContent,
  DropdownMenuItem,
  DropdownMenuShortcut,
  DropdownMenuTrigger,
} from "../ShadcnComponents/dropdown-menu";
import { Input } from "../ShadcnComponents/input";
import { Select as PrimitiveSelect, SelectContent, SelectItem, SelectTrigger, SelectValue } from "../ShadcnComponents/select";
import { Switch as PrimitiveSwitch } from "../ShadcnComponents/switch";
import { themeStore } from "../stores/themeStore";

export const BUTTON_COLORS: ButtonColor[] = [
  "blue", "green", "yellow", "red", "sand", "white", "softBlue", "softGreen", "softYellow", "softRed", "softSand",
  "clear", "link", "darkGrey", "tessilGreen", "transparentThing",
];

/** What the controls reported, for the tests to read. */
declare global {
  interface Window {
    __galleryEvents?: unknown[];
  }
}
const report = (event: unknown) => (window.__galleryEvents ??= []).push(event);

function DialogWithInput() {
  return (
    <Dialog>
      <DialogTrigger data-testid="dialog-trigger">Open dialog</DialogTrigger>
      <DialogContent data-testid="dialog-content">
        <DialogTitle>Rename</DialogTitle>
        <DialogDescription>Give it a name.</DialogDescription>
        <button>first focusable</button>
        <Input data-testid="dialog-input" />
      </DialogContent>
    </Dialog>
  );
}

function Gallery() {
  const [selectValue, setSelectValue] = useState<string | undefined>(undefined);
  return (
    <div style={{ padding: 16, display: "flex", flexDirection: "column", gap: 12 }}>
      <h2 data-testid="heading">Generated controls</h2>
      <section data-testid="buttons" style={{ display: "flex", flexWrap: "wrap", gap: 8 }}>
        <Button data-testid="button-default" onPress={() => report("button-default")} />
        {BUTTON_COLORS.map((color) => (
          <Button key={color} color={color} data-testid={`button-${color}`}>
            {color}
          </Button>
        ))}
        <Button data-testid="button-purple" color={"purple" as ButtonColor}>purple</Button>
        <Button data-testid="button-submit" submitsForm>submit</Button>
        <Button data-testid="button-disabled" isDisabled onPress={() => report("button-disabled")}>disabled</Button>
        <Button data-testid="link-newtab" link="https://example.org/page" target>link</Button>
        <Button data-testid="link-file" link="file:///etc/passwd" target>bad link</Button>
        <Button data-testid="link-plain" link="/somewhere">same tab</Button>
        <ButtonFromTessil data-testid="tessil-default" />
        <ButtonFromTessil data-testid="tessil-plus" useCases="plusButton" children={null} />
      </section>
      <section data-testid="inputs" style={{ display: "flex", gap: 8 }}>
        <TextInputFromTessil data-testid="text-input" onChange={(event) => report({ input: event.target.value })} />
        <TextInputFromTessil data-testid="text-input-styled" style={{ color: "rgb(255, 0, 0)" }} />
        <Select
          data-testid="select"
          aria-label="fruit"
          value={selectValue}
          onChange={(value) => {
            setSelectValue(value);
            report({ select: value });
          }}
        >
          <Select.OptionGroup title="Fruit" isFirst>
            <Select.Option value="apple">Apple</Select.Option>
            <Select.Option value="pear">Pear</Select.Option>
          </Select.OptionGroup>
          <Select.OptionGroup title="Other">
            <Select.Option value="nut">Nut</Select.Option>
          </Select.OptionGroup>
        </Select>
        <Select data-testid="select-unknown" aria-label="unknown" value="missing" options={["one", "two"]} />
      </section>
      <section data-testid="toggles" style={{ display: "flex", gap: 16, alignItems: "center" }}>
        <Switch data-testid="switch" onChange={(value) => report({ switch: value })} showDescription />
        <Slider data-testid="slider" onChange={(value) => report({ slider: value })} />
        <Slider data-testid="slider-green" color="green" outputText="loud" initialValue={500} maxValue={80} />
        <Label data-testid="label-required" requirementIndicator="required">Name</Label>
        <Label data-testid="label-optional" requirementIndicator="optional">Nick</Label>
        <Label data-testid="label-plain">Plain</Label>
        <Description data-testid="description" />
        <ShortcutLabel data-testid="shortcut" />
        <ShortcutLabel data-testid="shortcut-border" withBorder />
      </section>
      <section data-testid="icons" style={{ display: "flex", gap: 8, color: "rgb(0, 128, 0)" }}>
        <ChevronDownSvgIcon data-testid="icon-chevron-down" />
        <ChevronUpSvgIcon data-testid="icon-chevron-up" />
        <CommandIconFrameRoundIcon data-testid="icon-command" title="Command" />
        <Icon6Icon data-testid="icon-6" />
        <SystemDotsVerticalIcon data-testid="icon-dots" />
        <SystemInfoCircle2Icon data-testid="icon-info" />
      </section>
      <h2>Primitive controls</h2>
      <section data-testid="primitives" style={{ display: "flex", flexWrap: "wrap", gap: 8, alignItems: "center" }}>
        {(["default", "secondary", "destructive", "outline", "custom"] as const).map((variant) => (
          <Badge key={variant} variant={variant} data-testid={`badge-${variant}`}>{variant}</Badge>
        ))}
        <PrimitiveButton data-testid="pbutton-default">default</PrimitiveButton>
        <PrimitiveButton data-testid="pbutton-outline" variant="outline">outline</PrimitiveButton>
        <PrimitiveButton data-testid="pbutton-sm" size="sm">sm</PrimitiveButton>
        <PrimitiveButton data-testid="pbutton-lg" size="lg">lg</PrimitiveButton>
        <PrimitiveButton data-testid="pbutton-icon" size="icon">+</PrimitiveButton>
        <PrimitiveButton data-testid="pbutton-loading" loading disabled={false} onClick={() => report("loading-clicked")}>Save</PrimitiveButton>
        <PrimitiveButton data-testid="pbutton-classed" className="h-20">tall</PrimitiveButton>
        <PrimitiveButton asChild><a data-testid="pbutton-aschild" href="#x">as link</a></PrimitiveButton>
        <Checkbox data-testid="checkbox-plain" />
        <Checkbox data-testid="checkbox-item" item={{ style: { fontSize: 28, fillColor: "#ffffff", faded: true } }} themeFontSize={themeStore.fontSize} checked />
        <Checkbox data-testid="checkbox-nostyle" item={{}} themeFontSize={themeStore.fontSize} checked />
        <PrimitiveSwitch data-testid="pswitch-on" defaultChecked />
        <PrimitiveSwitch data-testid="pswitch-off" />
        <DialogWithInput />
        <DropdownMenu>
          <DropdownMenuTrigger data-testid="menu-trigger">Menu</DropdownMenuTrigger>
          <DropdownMenuContent data-testid="menu-content">
            <DropdownMenuItem data-testid="menu-item">Open<DropdownMenuShortcut>⌘O</DropdownMenuShortcut></DropdownMenuItem>
            <DropdownMenuCheckboxItem checked>Pinned</DropdownMenuCheckboxItem>
          </DropdownMenuContent>
        </DropdownMenu>
        <PrimitiveSelect>
          <SelectTrigger data-testid="pselect-trigger" className="w-48"><SelectValue placeholder="Pick" /></SelectTrigger>
          <SelectContent data-testid="pselect-content">
            <SelectItem value="a">A</SelectItem>
            <SelectItem value="b">B</SelectItem>
          </SelectContent>
        </PrimitiveSelect>
      </section>
      <h2>Global sheets</h2>
      <section data-testid="sheets" style={{ display: "flex", flexWrap: "wrap", gap: 8 }}>
        <input data-testid="plain-input" />
        <button data-testid="closed-button" data-state="closed">closed trigger</button>
        <div data-testid="closed-section" data-state="closed">closed section</div>
        <div data-testid="rubber-band" className="selecto-selection selecto-Area" style={{ width: 40, height: 20, borderColor: "red", background: "blue" }} />
        <div data-testid="rubber-band-default" className="selecto-selection selecto-Default" style={{ width: 40, height: 20 }} />
        <div data-testid="tooltip-top" className="tooltip" data-placement="top" style={{ position: "relative", padding: 8, color: "white" }}>
          tip<div className="tooltip-arrow" data-testid="tooltip-top-arrow" />
        </div>
        <span data-testid="utility-primary" className="bg-primary text-white">primary</span>
        <div data-testid="generated-root" className={PROJECT_CSS}>
          plain
          {(["h1", "h2", "h3", "h4", "h5", "h6"] as const).map((Tag) => (
            <Tag key={Tag} data-testid={`typo-${Tag}`}>{Tag}</Tag>
          ))}
          <a data-testid="typo-a" href="#a">link</a>
          <code data-testid="typo-code">code</code>
          <blockquote data-testid="typo-quote">quote</blockquote>
          <ul data-testid="typo-ul"><li>item</li></ul>
        </div>
        <span data-testid="spinner" className="loading-spin">◌</span>
        <div style={{ display: "block", alignSelf: "flex-start" }}>
          <div data-testid="ellipsis" className="multiline-ellipsis" style={{ width: 80 }}>one two three four five six seven eight nine ten eleven</div>
        </div>
        <img data-testid="image" alt="" src="data:image/gif;base64,R0lGODlhAQABAAAAACw=" />
      </section>
      <Toaster />
    </div>
  );
}

export function mountGallery(container: HTMLElement): void {
  createRoot(container).render(<Gallery />);
}
