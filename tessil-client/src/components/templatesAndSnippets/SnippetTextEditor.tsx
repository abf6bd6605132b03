import { useEffect, useMemo, type ClipboardEvent, type KeyboardEvent } from "react";
import { createEditor, type Descendant } from "slate";
import { withHistory } from "slate-history";
import { Editable, ReactEditor, Slate, withReact } from "slate-react";
import { useSnapshot } from "valtio";
import { generalStore } from "../../stores/generalStore";
import type { SnippetBlock } from "../../CoreComponents/Templates/templatesAndSnippets";
import { FOCUS_DELAY_MS, keepEditorKeyInside } from "./editingKeys";

/** What an emptied snippet editor holds. */
export const emptyEditorDocument = (): SnippetBlock[] => [{ type: "Paragraph", children: [{ text: "" }] }];

export interface SnippetTextEditorProps {
  initialBlocks: SnippetBlock[];
  onChange: (blocks: SnippetBlock[]) => void;
  onBlur?: () => void;
}

const keepInside = (event: ClipboardEvent) => event.stopPropagation();

/** The rich-text editor of a snippet's text; it takes the focus shortly after it is shown. */
export function SnippetTextEditor({ initialBlocks, onChange, onBlur }: SnippetTextEditorProps) {
  const editor = useMemo(() => withHistory(withReact(createEditor())), []);
  const { modKey } = useSnapshot(generalStore).OS;
  useEffect(() => {
    const timer = setTimeout(() => ReactEditor.focus(editor), FOCUS_DELAY_MS);
    return () => clearTimeout(timer);
  }, [editor]);

  return (
    <Slate
      editor={editor}
      initialValue={(initialBlocks.length ? initialBlocks : emptyEditorDocument()) as unknown as Descendant[]}
      onValueChange={(value) => {
        const blocks = value as unknown as SnippetBlock[];
        onChange(blocks.length ? blocks : emptyEditorDocument());
      }}
    >
      <Editable
        data-testid="snippet-editor"
        className="min-h-[1.5em] whitespace-pre-wrap text-sm text-neutral-100 outline-none"
        placeholder="Write your snippet here..."
        // The editor reads a stopped key as handled by us: false lets it still edit.
        onKeyDown={(event: KeyboardEvent) => {
          keepEditorKeyInside(event, modKey);
          return false;
        }}
        onPaste={keepInside}
        onCut={keepInside}
        onCopy={keepInside}
        onBlur={onBlur}
      />
    </Slate>
  );
}
