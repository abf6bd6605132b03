import { useRef, useState } from "react";
import { toast } from "sonner";
import { createSnippetMode } from "../../stores/modeStore";
import { generateUniqueCommand, type SnippetBlock, type SnippetLeaf } from "../../CoreComponents/Templates/templatesAndSnippets";
import { emptyEditorDocument } from "./SnippetTextEditor";
import { TemplateItem } from "./TemplateItem";
import { TemplateItemTitle } from "./TemplateItemTitle";
import { useTemplatesAndSnippets } from "./useTemplatesAndSnippets";

/** Whether any leaf of the blocks holds a character other than white space. */
export function hasText(nodes: readonly (SnippetBlock | SnippetLeaf)[]): boolean {
  return nodes.some((node) => (Array.isArray(node.children) ? hasText(node.children as SnippetBlock[]) : typeof node.text === "string" && node.text.trim() !== ""));
}

/**
 * The card of a new snippet, shown while snippet creation is on. It closes (creation ends) only
 * once the snippet was created: a failed request keeps the typed text.
 */
export function NewSnippetEditor() {
  const { validateCommand, createTemplateOrSnippet } = useTemplatesAndSnippets();
  const [command, setCommand] = useState(() => generateUniqueCommand("snippet"));
  const blocks = useRef<SnippetBlock[]>(emptyEditorDocument());
  const [saving, setSaving] = useState(false);

  const save = async () => {
    const check = validateCommand(command);
    if (!check.isValid) {
      toast.error(check.error);
      return;
    }
    if (!hasText(blocks.current)) return;
    setSaving(true);
    try {
      await createTemplateOrSnippet({ type: "snippet", command, content: { snippetText: JSON.stringify(blocks.current) } });
      createSnippetMode.reset();
    } catch {
      // The request showed its failure; the editor stays with its text.
    } finally {
      setSaving(false);
    }
  };

  return (
    <TemplateItem
      mode="snippet"
      isEditing
      isNewTemplateOrSnippet
      setCustomSnippetContent={(next) => (blocks.current = next)}
      saveTemplateItemFn={save}
      deleteTemplateItemFn={() => createSnippetMode.reset()}
      saveButtonLoading={saving}
      templateItemTitleSlot={<TemplateItemTitle itemCommand={command} onCommandChange={setCommand} isEditingState setIsEditingState={() => undefined} isNewSnippet />}
    />
  );
}

export default NewSnippetEditor;
