import { Fragment, useEffect } from "react";
import { Link, useLocation, useParams } from "react-router";
import { useSnapshot } from "valtio";
import { clsx } from "clsx";
import { IconLoader } from "../../components/iconLibrary";
import { CaretRightSvgIcon, ReturnArrowSvgIcon } from "../../PlasmicComponents/plasmic/tessil/icons/PlasmicIcon__DashboardGlyphs";
import { DropdownMenu, DropdownMenuContent, DropdownMenuItem, DropdownMenuTrigger } from "../../ShadcnComponents/dropdown-menu";
import { dashboardStore, updateBreadcrumbs } from "../../stores/dashboardStore";
import type { FolderData, FolderTree } from "../../stores/types";
import { findAncestors } from "../../utils/folderTree";
import { hyphenateName, titleChain } from "./titleChain";
import sty from "./Breadcrumbs.module.css";

export const CRUMB_MAX_CHARACTERS = 20;

/** A crumb's name: at most 20 characters (whole characters, so an emoji is never split). */
export function crumbName(name: string | undefined): string {
  const characters = Array.from(name ?? "");
  return characters.slice(0, CRUMB_MAX_CHARACTERS).join("");
}

/** The trail: "Root", a menu of all ancestors but the last two, then the last two (the folder shown last). */
export function splitTrail(ancestors: readonly FolderData[]): { hidden: FolderData[]; shown: FolderData[] } {
  const cut = Math.max(0, ancestors.length - 2);
  return { hidden: ancestors.slice(0, cut), shown: ancestors.slice(cut) };
}

/** The breadcrumb trail of the folder page; it keeps `dashboardStore.breadcrumbs` to the route's folder. */
export function Breadcrumbs({ tree }: { tree: FolderTree | undefined }) {
  const { folderId } = useParams();
  const { pathname } = useLocation();
  const onRoot = pathname === "/dashboard";

  useEffect(() => {
    updateBreadcrumbs(onRoot || !folderId ? [] : (findAncestors(folderId, tree?.root) ?? []));
  }, [folderId, onRoot, tree]);

  const { breadcrumbs } = useSnapshot(dashboardStore);
  const { hidden, shown } = splitTrail(breadcrumbs as FolderData[]);
  const separator = <CaretRightSvgIcon className={sty.separator} aria-hidden />;

  return (
    <nav aria-label="Breadcrumbs" className={sty.root} data-testid="breadcrumbs">
      <ol className={sty.list}>
        {/* "Root" is never the last entry: the ellipsis menu counts even while hidden. */}
        <li className={sty.item}>
          <Link to="/dashboard" className={sty.crumb} data-testid="crumb">
            <IconLoader name="CabanaUserInterfaceHomeLine" size={19.2} color="white" />
            Root
          </Link>
          {separator}
        </li>
        {hidden.length > 0 && (
          <li className={sty.item}>
            <DropdownMenu>
              <DropdownMenuTrigger className={sty.ellipsis} aria-label="More folders" data-testid="crumb-ellipsis">
                …
              </DropdownMenuTrigger>
              <DropdownMenuContent className={sty.menu} align="start">
                {hidden.map((folder) => (
                  <DropdownMenuItem key={folder.folderId} asChild>
                    {/* The menu's links keep the name as it is, white space included. */}
                    <Link to={`/dashboard/folder/${folder.folderId}${titleChain(folder.name ?? "")}`} className={sty.menuItem}>
                      <ReturnArrowSvgIcon style={{ fontSize: 14 }} aria-hidden />
                      {folder.name}
                    </Link>
                  </DropdownMenuItem>
                ))}
              </DropdownMenuContent>
            </DropdownMenu>
            {separator}
          </li>
        )}
        {shown.map((folder, index) => {
          const last = index === shown.length - 1;
          return (
            <Fragment key={folder.folderId}>
              <li className={sty.item}>
                <Link
                  to={`/dashboard/folder/${folder.folderId}${titleChain(hyphenateName(folder.name))}`}
                  className={clsx(sty.crumb, last && sty.disabled)}
                  aria-current={last ? "page" : undefined}
                  aria-disabled={last || undefined}
                  tabIndex={last ? -1 : undefined}
                  data-testid="crumb"
                  title={folder.name}
                >
                  {crumbName(folder.name)}
                </Link>
                {!last && separator}
              </li>
            </Fragment>
          );
        })}
      </ol>
    </nav>
  );
}
