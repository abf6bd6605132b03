/**
 * The add-style-shortcut form: its values and validation, the include options taken once from
 * the selected note's style, and the submit that adds the style shortcut globally or to the map.
 */
import { zodResolver } from "@hookform/resolvers/zod";
import { useEffect, useState } from "react";
import { useForm } from "react-hook-form";
import { useParams } from "react-router";
import { useSnapshot } from "valtio";
import { getStackData } from "../../CoreComponents/CMS/lookups";
import { useAddToMapStyleShortcuts, useAddToMyGlobalStyleShortcuts } from "../../hooks/api/styles";
import { addStyleShortcutMode } from "../../stores/modeStore";
import { selectedContentsStore, selectionChanges } from "../../stores/selectionStore";
import type { Style } from "../../stores/types";
import { addStyleSchema, includeOptionsOf, initialFormValues, newStyleShortcutOf, type FormValues } from "./addStyleForm";

/** The first selected note's style; none when no note is selected or it is in no stack. */
function selectedNoteStyle(): Style | undefined {
  const [, content] = selectedContentsStore.getSelectedContentAtPosition("Note", "FIRST");
  if (!content || content.type !== "Note" || content.parentType !== "STACK") return undefined;
  const { stack } = getStackData(content.parentID);
  const note = stack?.items.find((item) => item.itemId === content.contentID);
  return note ? (note.style ?? {}) : undefined;
}

const hasSelectedNote = () => [...selectedContentsStore.getSelectedContext().Note.values()].some((content) => content.type === "Note");

export function useAddStyleShortcut() {
  const { mapId } = useParams();
  const [opened] = useState(() => {
    const style = selectedNoteStyle();
    const options = includeOptionsOf(style);
    const overrideOptions = Object.fromEntries(options.available.map((option) => [option.key, true]));
    return { style: style ?? {}, options, initial: { ...initialFormValues(), overrideOptions } };
  });
  const form = useForm<FormValues>({ mode: "all", resolver: zodResolver(addStyleSchema), defaultValues: opened.initial });

  // The form belongs to a selected note: it closes as soon as there is none.
  const selectionTurn = useSnapshot(selectionChanges).count;
  useEffect(() => {
    if (!hasSelectedNote()) addStyleShortcutMode.reset();
  }, [selectionTurn]);

  const addGlobal = useAddToMyGlobalStyleShortcuts();
  const addToMap = useAddToMapStyleShortcuts();

  const submit = form.handleSubmit(async (values) => {
    const record = newStyleShortcutOf(values, opened.style);
    try {
      if (values.styleLocation === "global") await addGlobal.mutateAsync({ data: { shortcuts: [record] } });
      else if (mapId) await addToMap.mutateAsync({ mapId, data: { shortcut: record } });
      else return;
    } catch {
      // The failure toast has shown; the form keeps its values.
      return;
    }
    form.reset(opened.initial);
    addStyleShortcutMode.reset();
  });

  return {
    form,
    errors: form.formState.errors,
    isValid: form.formState.isValid,
    availableOptions: opened.options.available,
    unavailableOptions: opened.options.unavailable,
    isSending: addGlobal.isPending || addToMap.isPending,
    submit,
  };
}
