/**
 * The requests of the user's templates and snippets. Each change reloads the list under
 * "template-snippet" (never stale otherwise) only after the service answered with a result.
 */
import { useQueryClient, type QueryClient } from "@tanstack/react-query";
import { QUERYKEYS } from "../../api/queryKeys";
import type { NewSnippetFormData, NewTemplate, TemplateAndSnippet } from "../../CoreComponents/Templates/templatesAndSnippets";
import { useGet } from "./useGet";
import { useMutate } from "./useMutate";

const PATH = "/api/templateAndSnippet";
const recordPath = (id: string) => `${PATH}/${encodeURIComponent(id)}`;

const CREATE_TOASTS = { message: "Creating template/snippet item", successMessage: "Template/Snippet item created successfully", errorMessage: "Failed to create template/snippet item" };
const UPDATE_TOASTS = { message: "Updating template/snippet item", successMessage: "Template/Snippet item updated successfully", errorMessage: "Failed to update template/snippet item" };
const DELETE_TOASTS = { message: "Deleting template/snippet item", successMessage: "Template/Snippet item deleted successfully", errorMessage: "Failed to delete template/snippet item" };

/** Reloads the list whether or not a screen shows it: the slash commands read it too. */
const reloadList = (queryClient: QueryClient) => queryClient.invalidateQueries({ queryKey: [QUERYKEYS.TEMPLATEANDSNIPPET], refetchType: "all" });

/** The fields an update sends. */
export type TemplateAndSnippetChange = Pick<TemplateAndSnippet, "type" | "command" | "content">;

/** The list as the service keeps it (no built-ins). */
export function useGetAllTemplatesAndSnippets() {
  return useGet<unknown>([QUERYKEYS.TEMPLATEANDSNIPPET], PATH);
}

export function useCreateTemplateAndSnippet() {
  const queryClient = useQueryClient();
  return useMutate<NewTemplate | NewSnippetFormData>({ url: PATH, method: "POST", toastMessage: CREATE_TOASTS, onSuccess: () => reloadList(queryClient) });
}

export function useUpdateTemplateAndSnippet() {
  const queryClient = useQueryClient();
  return useMutate<{ templateAndSnippetId: string; data: TemplateAndSnippetChange }>({
    url: (variables) => recordPath(variables.templateAndSnippetId),
    method: "PUT",
    data: (variables) => variables.data,
    toastMessage: UPDATE_TOASTS,
    onSuccess: () => reloadList(queryClient),
  });
}

export function useDeleteTemplateAndSnippet() {
  const queryClient = useQueryClient();
  return useMutate<{ templateAndSnippetId: string }>({
    url: (variables) => recordPath(variables.templateAndSnippetId),
    method: "DELETE",
    data: null,
    toastMessage: DELETE_TOASTS,
    onSuccess: () => reloadList(queryClient),
  });
}
