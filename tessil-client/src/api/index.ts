// The root module imports this first: it points both service clients at the web service.
export { server_url } from "./serverUrl";
export { QUERYKEYS, FOLDER_TREE_KEY } from "./queryKeys";
export { QUERY_CONFIG, FALLBACK_QUERY_POLICY, getQueryOptions, getQueryPolicyRow, type QueryPolicy } from "./queryConfig";
export { QUERYCLIENT } from "./queryClient";
export { createIDBPersister, persistOptions } from "./persister";
export { QueryProvider } from "./QueryProvider";
export { runWrite, type MutateParams, type ToastMessages } from "./writes";
export { loadUserStyles, loadUserTemplateAndSnippets, loaderUserProperties } from "./loaders";
export { apiSeams, registerApiSeams, type ApiSeams } from "./seams";
export { editFolderTree, folderTreeEdits, type FolderTreeEdits, type OptimisticEdit } from "./folderTreeEdits";
export { uploadUrl, UPLOAD_FAILED, type UploadArgs } from "./uploadUrl";
