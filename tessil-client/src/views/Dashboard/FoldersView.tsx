import { Link, useLoaderData } from "react-router";
import { FOLDER_TREE_KEY, QUERYCLIENT } from "../../api";
import type { LoaderResponse } from "../../app/loaders/folderLoader";
import type { FolderTree } from "../../stores/types";
import { getFolderById, ROOT_FOLDER_ID } from "../../utils/folderTree";

const chain = (name: string) => `?name=${encodeURIComponent(name)}`;

/** The folder page of "/dashboard" and "/dashboard/folder/:folderId": the folder's maps and folders. */
export function FoldersView() {
  const { path } = useLoaderData<LoaderResponse>();
  const tree = QUERYCLIENT.getQueryData<FolderTree>([...FOLDER_TREE_KEY]);
  const folder = tree && path !== ROOT_FOLDER_ID ? getFolderById(tree, path) : undefined;
  const maps = (path === ROOT_FOLDER_ID ? tree?.root.maps : folder?.maps) ?? [];
  const folders = (path === ROOT_FOLDER_ID ? tree?.root.folders : folder?.subfolders) ?? [];
  return (
    <main data-testid="folders-view" data-path={path} className="h-full w-full p-4 text-white">
      <ul aria-label="Folders">
        {folders.map(({ folderId, name }) => (
          <li key={folderId}>
            <Link to={`/dashboard/folder/${folderId}${chain(name)}`}>{name}</Link>
          </li>
        ))}
      </ul>
      <ul aria-label="Maps">
        {maps.map(({ mapId, name }) => (
          <li key={mapId}>
            <Link to={`/map/${mapId}${chain(name)}`}>{name}</Link>
          </li>
        ))}
      </ul>
    </main>
  );
}
