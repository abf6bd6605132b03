import { useCallback, useMemo } from "react";
import { toast } from "sonner";
import { createTemplateFn } from "../../CoreComponents/Templates/createTemplate";
import {
  extractAndArrangeTemplateItems,
  extractTemplateAndSnippetByCommand,
  getAllSnippets,
  getDefaultSnippets,
  validateCommand,
  type TemplateAndSnippet,
} from "../../CoreComponents/Templates/templatesAndSnippets";
import {
  useCreateTemplateAndSnippet,
  useDeleteTemplateAndSnippet,
  useGetAllTemplatesAndSnippets,
  useUpdateTemplateAndSnippet,
} from "../../hooks/api/templatesAndSnippets";

/** The templates and snippets with their rules and requests, over the cached list. */
export function useTemplatesAndSnippets() {
  const list = useGetAllTemplatesAndSnippets();
  const create = useCreateTemplateAndSnippet();
  const update = useUpdateTemplateAndSnippet();
  const remove = useDeleteTemplateAndSnippet();
  const records = list.data;

  /** Sends an edited record; a command another record has is refused here and nothing is sent. */
  const handleUpdateTemplateAndSnippet = useCallback(
    async (item: TemplateAndSnippet): Promise<boolean> => {
      const check = validateCommand(item.command, item.templateAndSnippetId, records);
      if (!check.isValid) {
        toast.error(check.error);
        return false;
      }
      await update.mutateAsync({ templateAndSnippetId: item.templateAndSnippetId, data: { type: item.type, command: item.command, content: item.content } });
      return true;
    },
    [records, update],
  );

  const handleDeleteTemplateAndSnippet = useCallback(
    (item: TemplateAndSnippet) => remove.mutateAsync({ templateAndSnippetId: item.templateAndSnippetId }),
    [remove],
  );

  return useMemo(
    () => ({
      getDefaultSnippets,
      getAllSnippets: () => getAllSnippets(records),
      validateCommand: (command: string, editedId?: string) => validateCommand(command, editedId, records),
      extractTemplateAndSnippetByCommand: (command: string) => extractTemplateAndSnippetByCommand(command, records),
      extractAndArrangeTemplateItems,
      createTemplateFn: () => createTemplateFn(create.mutateAsync, records),
      createTemplateOrSnippet: create.mutateAsync,
      isCreating: create.isPending,
      handleUpdateTemplateAndSnippet,
      handleDeleteTemplateAndSnippet,
      isLoading: list.isLoading,
      isUpdatingTemplate: update.isPending,
      isDeletingTemplate: remove.isPending,
    }),
    [records, create.mutateAsync, create.isPending, handleUpdateTemplateAndSnippet, handleDeleteTemplateAndSnippet, list.isLoading, update.isPending, remove.isPending],
  );
}
