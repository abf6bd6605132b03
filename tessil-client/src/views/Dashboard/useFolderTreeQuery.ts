import { useQuery } from "@tanstack/react-query";
import { FOLDER_TREE_KEY } from "../../api";
import { fetchDataStructure } from "../../app/loaders/fetchDataStructure";

/**
 * The folder tree of the dashboard pages: never stale and not read again on focus, but read
 * again each time a page mounts and when the network returns (the cache's defaults). Queried
 * directly: the named read's policy row would turn the refetch on mount off.
 */
export function useFolderTreeQuery() {
  return useQuery({ queryKey: [...FOLDER_TREE_KEY], queryFn: fetchDataStructure, staleTime: Infinity, refetchOnWindowFocus: false });
}
