import { useState } from "react";
import { createRoot } from "react-dom/client";
import { generalStore } from "../stores/generalStore";
import { CustomEmojiPicker, EmojiAndIconSelectorWrapper, FolderMapIconRenderer } from "../components/EmojiAndIconSelector";

declare global {
  interface Window {
    __pickerEvents?: unknown[];
  }
}
const report = (event: unknown) => (window.__pickerEvents ??= []).push(event);

const params = new URLSearchParams(location.search);
if (params.has("frequent")) generalStore.frequentlUsedIcons = params.get("frequent")!.split(",").filter(Boolean);

// Stands in for the page's shortcuts: any key that reaches the document.
document.addEventListener("keydown", (event) => report({ pageKey: event.key }));

/** A repeatable random source for the strip, from the page's `seed`. */
function seeded(seed: number) {
  return () => {
    seed = (seed * 16807) % 2147483647;
    return (seed - 1) / 2147483646;
  };
}

function PickerPage() {
  const [open, setOpen] = useState(false);
  return (
    <div style={{ padding: 24, display: "flex", flexDirection: "column", gap: 24, alignItems: "flex-start" }}>
      <h1 data-testid="heading">Icon picker</h1>
      <button data-testid="open-picker" onClick={() => setOpen((shown) => !shown)}>
        {open ? "close picker" : "open picker"}
      </button>
      {open && (
        // `?menu` hosts the picker as a context menu does: every click's default is prevented.
        <div data-testid="picker" onClick={params.has("menu") ? (event) => event.preventDefault() : undefined}>
          <EmojiAndIconSelectorWrapper onIconSelect={(icon) => report({ icon })} onIconColorSelect={(color) => report({ color })} />
        </div>
      )}
      <div data-testid="strip" style={{ marginTop: 140, display: "flex", gap: 12 }}>
        <CustomEmojiPicker
          isCreatingMap={params.get("strip") !== "folder"}
          random={seeded(Number(params.get("seed") ?? 7))}
          shouldShowCreationTooltip={params.has("hint")}
          setEmoji={(entry) => report({ setEmoji: entry.icon })}
          onReactionSelect={(entry) => report({ chosen: entry.icon })}
        />
        <button id="selectMore">show more</button>
      </div>
      <div data-testid="renderers" style={{ display: "flex", gap: 8 }}>
        <span data-testid="render-emoji"><FolderMapIconRenderer icon={{ type: "emoji", name: "🚌", color: "" }} /></span>
        <span data-testid="render-icon"><FolderMapIconRenderer icon={{ type: "icon", name: "CabanaCommunicationMailDuotone", color: "#6369D2" }} /></span>
        <span data-testid="render-unknown"><FolderMapIconRenderer icon={{ type: "icon", name: "NoSuchIcon", color: "#6369D2" }} /></span>
        <span data-testid="render-empty"><FolderMapIconRenderer icon={{ type: "icon", name: "", color: "" }} /></span>
        <span data-testid="render-none"><FolderMapIconRenderer /></span>
      </div>
    </div>
  );
}

export function mountPicker(container: HTMLElement): void {
  createRoot(container).render(<PickerPage />);
}
