import { useEffect, useMemo, useState, type ReactNode } from "react";
import { PlasmicTemplateItem } from "../../PlasmicComponents/plasmic/tessil/PlasmicTemplateItem";
import { blockLines, readSnippetBlocks, type SnippetBlock, type TemplateAndSnippet, type TemplateKind } from "../../CoreComponents/Templates/templatesAndSnippets";
import { SnippetTextEditor, emptyEditorDocument } from "./SnippetTextEditor";
import { TemplateBottomExpander } from "./TemplateBottomExpander";
import { TemplateItemTitle } from "./TemplateItemTitle";
import { useTemplatesAndSnippets } from "./useTemplatesAndSnippets";

export interface TemplateItemProps {
  /** The record shown; none for the new-snippet editor. */
  item?: TemplateAndSnippet;
  mode: TemplateKind;
  /** Whether the command and the text start in editing. */
  isEditing?: boolean;
  isNewTemplateOrSnippet?: boolean;
  /** Called with the blocks at every change of the text. */
  setCustomSnippetContent?: (blocks: SnippetBlock[]) => void;
  /** Called after Save (after the update, for a record). */
  saveTemplateItemFn?: () => unknown;
  /** Called by the trash button of a card without a record. */
  deleteTemplateItemFn?: () => void;
  saveButtonLoading?: boolean;
  deleteButtonLoading?: boolean;
  /** A command field given by the caller in place of the card's own. */
  templateItemTitleSlot?: ReactNode;
}

/** A record's blocks, or one empty paragraph when its text is missing or unreadable. */
const storedBlocks = (item: TemplateAndSnippet | undefined): SnippetBlock[] => {
  if (!item) return emptyEditorDocument();
  return readSnippetBlocks(item.content.snippetText) ?? [{ type: "paragraph", children: [{ text: "" }] }];
};

/** One template or snippet of the dialog: its command, its text or picture, Save and trash. */
export function TemplateItem({
  item,
  mode,
  isEditing = false,
  isNewTemplateOrSnippet = false,
  setCustomSnippetContent,
  saveTemplateItemFn,
  deleteTemplateItemFn,
  saveButtonLoading = false,
  deleteButtonLoading = false,
  templateItemTitleSlot,
}: TemplateItemProps) {
  const { handleUpdateTemplateAndSnippet, handleDeleteTemplateAndSnippet, isDeletingTemplate } = useTemplatesAndSnippets();
  const system = item?.isSystem === true;
  const stored = useMemo(() => storedBlocks(item), [item]);
  const storedText = useMemo(() => JSON.stringify(stored), [stored]);
  const [command, setCommand] = useState(item?.command ?? "");
  const [blocks, setBlocks] = useState(stored);
  const [editingCommand, setEditingCommand] = useState(isEditing);
  const [editingText, setEditingText] = useState(isEditing);
  const [expanded, setExpanded] = useState(false);
  const [saving, setSaving] = useState(false);

  // A reloaded record replaces the card's copy only when the record itself changed.
  useEffect(() => setCommand(item?.command ?? ""), [item?.command]);
  useEffect(() => setBlocks(stored), [storedText]); // eslint-disable-line react-hooks/exhaustive-deps -- by value

  const dirty = !!item && (command !== item.command || (mode === "snippet" && JSON.stringify(blocks) !== storedText));
  const showSave = !system && (item ? dirty : editingCommand || editingText);

  const revert = () => {
    setCommand(item?.command ?? "");
    setBlocks(stored);
    setEditingCommand(false);
    setEditingText(false);
  };

  const save = async () => {
    setSaving(true);
    try {
      if (item) {
        const content = mode === "snippet" ? { ...item.content, snippetText: JSON.stringify(blocks) } : item.content;
        if (!(await handleUpdateTemplateAndSnippet({ ...item, command, content }))) return;
        setEditingCommand(false);
        setEditingText(false);
      }
      await saveTemplateItemFn?.();
    } catch {
      // The request showed its failure; the card keeps its edits.
    } finally {
      setSaving(false);
    }
  };

  const trash = () => {
    if (item && dirty) revert();
    else if (item) handleDeleteTemplateAndSnippet(item).catch(() => undefined);
    else deleteTemplateItemFn?.();
  };

  const changeText = (next: SnippetBlock[]) => {
    setBlocks(next);
    setCustomSnippetContent?.(next);
  };

  let body: ReactNode;
  if (mode === "template") {
    body = (
      <>
        <img
          src={item?.imageUrl}
          alt="Template preview image"
          data-testid="template-image"
          style={{ display: "block", width: "100%", objectFit: "contain", minHeight: 200, maxHeight: expanded ? 800 : 300, transition: "max-height 0.3s" }}
        />
        <TemplateBottomExpander mode="template" isExpanded={expanded} bottomExpanderButtonOnClick={() => setExpanded((value) => !value)} />
      </>
    );
  } else if (editingText && !system) {
    body = <SnippetTextEditor initialBlocks={blocks} onChange={changeText} onBlur={isNewTemplateOrSnippet ? undefined : () => setEditingText(false)} />;
  } else {
    body = (
      <div
        data-testid="snippet-text"
        className="min-h-[1.5em] whitespace-pre-wrap text-sm text-neutral-300"
        style={system ? { opacity: 0.5, cursor: "not-allowed" } : { cursor: "text" }}
        onClick={() => {
          if (!system) setEditingText(true);
        }}
      >
        {blockLines(blocks).map((line, index) => (
          <div key={index}>{line || "\u00a0"}</div>
        ))}
      </div>
    );
  }

  return (
    <PlasmicTemplateItem
      data-testid={isNewTemplateOrSnippet ? "new-snippet" : "template-item"}
      data-command={item?.command}
      mode={mode}
      isExpanded={expanded}
      isCreatingSnippet={showSave}
      isSystem={system}
      isNew={isNewTemplateOrSnippet}
      templateItemTitleSlot={
        templateItemTitleSlot ?? (
          <TemplateItemTitle itemCommand={command} onCommandChange={setCommand} isEditingState={editingCommand} setIsEditingState={setEditingCommand} disabled={system} />
        )
      }
      saveButton={{ onClick: () => void save(), disabled: saving || saveButtonLoading, "aria-busy": saving || saveButtonLoading }}
      trashButton={{ onClick: trash, disabled: deleteButtonLoading || (!!item && isDeletingTemplate), "aria-busy": deleteButtonLoading || (!!item && isDeletingTemplate) }}
    >
      {body}
    </PlasmicTemplateItem>
  );
}

export default TemplateItem;
