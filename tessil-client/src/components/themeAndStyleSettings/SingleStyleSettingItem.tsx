/** One style shortcut beside its live preview; every change is saved as it settles. */
import { LoaderCircle, Trash2 } from "lucide-react";
import { memo, useMemo, useState, type ReactNode } from "react";
import { useSnapshot } from "valtio";
import { PseudoItemPreview } from "../../CoreComponents/Item/PseudoItemPreview";
import { Switch } from "../../ShadcnComponents/switch";
import { selectionChanges, selectedContentsStore } from "../../stores/selectionStore";
import type { StyleShortcut } from "../../stores/types";
import { SingleShortcutItem } from "../shortCutOverview/SingleShortcutItem";
import { ACCENT } from "./CollapsibleBox";
import { useStyleSetting } from "./useStyleSetting";
import type { SectionTitle, StyleShortcutWrites } from "./useStyleShortcutWrites";

export interface SingleStyleSettingItemProps {
  styleItem: StyleShortcut;
  canDelete: boolean;
  sectionTitle: SectionTitle;
  writes: StyleShortcutWrites;
}

function Line({ label, children }: { label: string; children: ReactNode }) {
  return (
    <div className="flex min-h-7 items-center gap-3">
      <span className="w-40 shrink-0 text-sm text-white/80">{label}</span>
      {children}
    </div>
  );
}

// Rows out of view skip layout and paint: a list of a hundred opens at once.
const ROW_VISIBILITY = { contentVisibility: "auto", containIntrinsicSize: "auto 190px" } as const;

function StyleSettingRow({ styleItem, canDelete, sectionTitle, writes }: SingleStyleSettingItemProps) {
  const row = useStyleSetting(styleItem, sectionTitle, writes);
  const [editorOpen, setEditorOpen] = useState(false);
  const { item, randomQuote, handleSaveShortcut, addStyleToSelectedItems, placeSampleNote } = row;
  // The parts a keystroke in the name box leaves unchanged are kept, not drawn again.
  const preview = useMemo(
    () => (
      <>
        <PseudoItemPreview item={item} randomQuote={randomQuote} />
        {canDelete && <PreviewBar onApply={addStyleToSelectedItems} onPlace={placeSampleNote} />}
      </>
    ),
    [item, randomQuote, canDelete, addStyleToSelectedItems, placeSampleNote],
  );
  const recorders = useMemo(
    () => (
      <>
        <Line label="Shortcut:">
          <div className="style-recorder" data-testid="style-shortcut">
            <SingleShortcutItem shortcut={item.shortcut ?? ""} handleSave={(text) => handleSaveShortcut("shortcut", text)} />
          </div>
        </Line>
        <Line label="Alternative Shortcut:">
          <div className="style-recorder" data-testid="style-alternative-shortcut">
            <SingleShortcutItem shortcut={item.alternativeShortcut ?? ""} handleSave={(text) => handleSaveShortcut("alternativeShortcut", text)} />
          </div>
        </Line>
      </>
    ),
    [item.shortcut, item.alternativeShortcut, handleSaveShortcut],
  );
  return (
    <div className="group relative flex gap-6 rounded-lg bg-white/[0.03] p-3" style={ROW_VISIBILITY} data-testid="style-row" data-shortcut-id={styleItem.id}>
      <div className="relative flex max-w-[45%] shrink-0 items-center justify-center overflow-hidden rounded-md" data-testid="style-preview">
        {preview}
      </div>
      <div className="flex min-w-0 flex-1 flex-col gap-1.5 text-white">
        <Line label="Active:">
          <Switch checked={row.active} onCheckedChange={row.setActive} style={{ width: 42, flex: "none", background: row.active ? "#13a734" : "#171717" }} aria-label="Active" />
        </Line>
        <Line label="Name:">
          <input
            className="min-w-0 flex-1 border-none bg-transparent text-white outline-none"
            style={{ fontSize: 14 }}
            value={row.itemTitle}
            onChange={(event) => row.setTitle(event.target.value)}
            onKeyDown={(event) => event.stopPropagation()}
            aria-label="Name"
            data-testid="style-name"
          />
        </Line>
        {recorders}
        <Line label="Style Object:">
          <button type="button" className="text-sm text-white/80" onClick={() => setEditorOpen((open) => !open)} data-testid="show-code">
            show code <span style={{ color: ACCENT }}>{"{ - }"}</span>
          </button>
        </Line>
        {editorOpen && (
          <div className="mt-1 rounded-md bg-[#1b1b1b] p-2" data-testid="style-editor-menu">
            <div className="text-sm font-semibold text-white">Edit CSS</div>
            <hr className="my-2" style={{ borderColor: ACCENT }} />
            <textarea
              className="block w-full resize-none overflow-auto rounded bg-black p-2 font-mono text-xs text-white outline-none"
              style={{ maxWidth: 350, height: 280, maxHeight: 280 }}
              spellCheck={false}
              value={row.css}
              onChange={(event) => row.setCss(event.target.value)}
              onKeyDown={(event) => event.stopPropagation()}
              aria-label="Style object"
              data-testid="style-editor"
            />
          </div>
        )}
      </div>
      {canDelete && (
        <button
          type="button"
          aria-label="Delete style shortcut"
          className="absolute right-2 top-2 text-white/70 opacity-0 transition-opacity hover:text-red-400 group-hover:opacity-100"
          onClick={row.handleDeleteStyleShortcut}
          disabled={row.isDeleting}
          data-testid="delete-style"
        >
          {row.isDeleting ? <LoaderCircle size={16} className="loading-spin" /> : <Trash2 size={16} />}
        </button>
      )}
    </div>
  );
}

/** A row renders again only when its own record changes: typing in one row leaves the others alone. */
export const SingleStyleSettingItem = memo(StyleSettingRow);

/** The dimmed layer over a hovered preview, with the bar that applies or places the style. */
function PreviewBar({ onApply, onPlace }: { onApply: () => void; onPlace: () => void }) {
  // Read again on every selection change.
  void useSnapshot(selectionChanges).count;
  const hasSelection = selectedContentsStore.getLength() > 0;
  return (
    <div className="absolute inset-0 flex items-end bg-black/50 opacity-0 transition-opacity group-hover:opacity-100">
      <button type="button" className="bg-black/70 py-1 text-xs text-white" style={{ width: "100%" }} onClick={hasSelection ? onApply : onPlace} data-testid="preview-bar">
        {hasSelection ? "Apply style to selection" : "Insert to mouse click position"}
      </button>
    </div>
  );
}
