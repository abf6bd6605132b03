import { useLoaderData } from "react-router";
import type { LoaderResponse } from "../../app/loaders/folderLoader";

/** The overview page: recently accessed maps and folders. */
export function DashboardOverviewPage() {
  const { maps = [], folders = [] } = useLoaderData<LoaderResponse>();
  return (
    <main data-testid="dashboard-overview">
      <h1>Recently accessed</h1>
      <ul aria-label="Recent maps">
        {maps.map((map) => (
          <li key={map.mapId}>{map.name}</li>
        ))}
      </ul>
      <ul aria-label="Recent folders">
        {folders.map((folder) => (
          <li key={folder.folderId}>{folder.name}</li>
        ))}
      </ul>
    </main>
  );
}
