import { useLoaderData } from "react-router";
import type { LoaderResponse } from "../../app/loaders/folderLoader";

/** The folder page of "/dashboard" and "/dashboard/folder/:folderId". */
export function FoldersView() {
  const { path } = useLoaderData<LoaderResponse>();
  return <main data-testid="folders-view" data-path={path} className="h-full w-full" />;
}
