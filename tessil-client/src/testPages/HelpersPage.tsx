import { useRef, useState } from "react";
import { createRoot } from "react-dom/client";
import { OverlayMenuWrapper } from "../CoreComponents/Overlays/OverlayMenuWrapper";
import { overlayMenuWrapperProps } from "../CoreComponents/Overlays/overlayMenuWrapperProps";
import { Tooltip } from "../CoreComponents/Tooltip/Tooltip";
import { SimpleTextInput } from "../CoreComponents/SimpleTextInput/SimpleTextInput";
import { ResponsiveGrid } from "../CoreComponents/ResponsiveGrid/ResponsiveGrid";
import { ScalableWrapper } from "../components/wrappers/ScalableWrapper";
import { AnimateText } from "../components/animate/AnimateText";
import { useResizableSidebar } from "../utils/hooks/useSidebarResize";
import { useOutsideClickById } from "../utils/hooks/useOutsideClickById";
import { useDimension } from "../utils/hooks/useDimension";
import { IconLoader, PlasmicEmojiAndIconSelection, iconNames, matchIconNames, searchIcon } from "../components/iconLibrary";

declare global {
  interface Window {
    __helperEvents?: unknown[];
  }
}
const report = (event: unknown) => (window.__helperEvents ??= []).push(event);

// For the icon benchmark.
(window as unknown as Record<string, unknown>).__iconLibrary = { iconNames, matchIconNames, searchIcon };

// Listeners below the overlay's: none of them may see an Escape the overlay took.
document.addEventListener("keydown", (event) => event.key === "Escape" && report("document-escape"));
window.addEventListener("keydown", (event) => event.key === "Escape" && report("window-escape"));

function OverlayDemo() {
  const [open, setOpen] = useState(false);
  const params = new URLSearchParams(location.search);
  const number = (key: string) => (params.has(key) ? Number(params.get(key)) : undefined);
  return (
    <>
      <button data-testid="open-overlay" onClick={() => setOpen(true)}>open overlay</button>
      {open && (
        <OverlayMenuWrapper
          {...overlayMenuWrapperProps}
          title="Dialog"
          {...(params.has("width") ? { width: number("width") } : {})}
          {...(params.has("darkening") ? { backdropDarkening: number("darkening") } : {})}
          position={(params.get("position") as "left" | "right" | null) ?? "center"}
          closeModal={() => {
            report("closed");
            setOpen(false);
          }}
          stickyBottom={<div data-testid="sticky-bottom">bottom</div>}
        >
          <input data-testid="overlay-field" onKeyDown={(event) => event.key === "Escape" && report("field-escape")} />
          <p>text</p>
        </OverlayMenuWrapper>
      )}
    </>
  );
}

function SidebarDemo() {
  const { sidebarWidth, sidebarRef, handleMouseDown, handleMouseLeave, handleMouseMove, isResizing } = useResizableSidebar();
  return (
    <aside
      data-testid="sidebar"
      data-resizing={isResizing || undefined}
      ref={sidebarRef}
      onMouseDown={handleMouseDown}
      onMouseLeave={handleMouseLeave}
      onMouseMove={handleMouseMove}
      style={{ width: sidebarWidth, height: 80, background: "#333", flexShrink: 0 }}
    />
  );
}

function Hooks() {
  const dimension = useDimension();
  useOutsideClickById(["inside-a", "inside-b", "no-such-element"], () => report("outside"));
  return (
    <div data-testid="dimension" data-width={dimension.width} data-height={dimension.height}>
      <div id="inside-a" data-testid="inside-a">A</div>
      <div id="inside-b" data-testid="inside-b">B</div>
    </div>
  );
}

function Helpers() {
  const inputRef = useRef<HTMLInputElement>(null);
  const params = new URLSearchParams(location.search);
  const cards = Array.from({ length: 5 }, (_, i) => `card ${i}`);
  return (
    <div style={{ padding: 16, display: "flex", flexDirection: "column", gap: 12, color: "white" }}>
      <h2 data-testid="heading">Helpers</h2>
      <OverlayDemo />
      <div style={{ display: "flex", gap: 200, paddingTop: 80, paddingLeft: 40 }}>
        <Tooltip tooltipText="Hover tip" shortCutLabel="Ctrl K">
          {(setRef) => <button data-testid="tip-hover" ref={setRef}>hover me</button>}
        </Tooltip>
        <Tooltip tooltipText="Click tip" activateMethod="click" closeOnClick tooltipContent={<span data-testid="tip-extra">extra</span>}>
          {(setRef) => <button data-testid="tip-click" ref={setRef}>click me</button>}
        </Tooltip>
        <Tooltip tooltipText="" activateMethod="click">
          {(setRef) => <button data-testid="tip-empty" ref={setRef}>empty</button>}
        </Tooltip>
      </div>
      <SimpleTextInput data-testid="simple-input" ref={inputRef} style={{ color: "rgb(255, 0, 0)" }} />
      <SimpleTextInput data-testid="simple-input-plain" isDisabled />
      <button data-testid="focus-simple" onClick={() => inputRef.current?.focus()}>focus</button>
      <div data-testid="grid-150" style={{ width: 150 }}>
        <ResponsiveGrid items={cards} renderItem={(card) => <div style={{ width: 120 }}>{card}</div>} />
      </div>
      <div data-testid="grid-640" style={{ width: 640 }}>
        <ResponsiveGrid items={cards} renderItem={(card, row, column) => <div data-cell={`${row},${column}`}>{card}</div>} />
      </div>
      <ScalableWrapper dynamicScaling>
        <div data-testid="wide-content" style={{ width: 1000, height: 20, background: "#555" }} />
      </ScalableWrapper>
      <AnimateText text="abcdefghijklmnopqrstuvwx" />
      <SidebarDemo />
      <Hooks />
      <div data-testid="icons" style={{ display: "flex", gap: 8 }}>
        <span data-testid="icon-default"><IconLoader name="CabanaArrowsRefresh" color="rgb(0, 128, 0)" /></span>
        <span data-testid="icon-sized"><IconLoader name="CabanaChartsGraphsPie5" style="duotone" size={30} /></span>
        <span data-testid="icon-unknown"><IconLoader name="NoSuchIcon" /></span>
      </div>
      <PlasmicEmojiAndIconSelection
        data-testid="picker"
        isShowigResults={params.has("results")}
        resultsSlot={<span>result</span>}
        cabanaIconsSlot={<span>cabana</span>}
      />
    </div>
  );
}

export function mountHelpers(container: HTMLElement): void {
  createRoot(container).render(<Helpers />);
}
