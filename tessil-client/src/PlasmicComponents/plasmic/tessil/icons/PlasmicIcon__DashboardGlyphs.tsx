import { makeIcon } from "./makeIcon";

/** The small glyphs of the dashboard's designs. */
export const SearchSvgIcon = makeIcon(
  "SearchSvgIcon",
  "0 0 24 24",
  <>
    <circle cx="11" cy="11" r="7" strokeWidth={2} />
    <path d="M20 20l-4-4" strokeWidth={2} strokeLinecap="round" />
  </>,
);
export const ArrowLeftSvgIcon = makeIcon("ArrowLeftSvgIcon", "0 0 24 24", <path d="M19 12H5m6-6l-6 6 6 6" strokeWidth={2} strokeLinecap="round" strokeLinejoin="round" />);
export const CaretRightSvgIcon = makeIcon("CaretRightSvgIcon", "0 0 24 24", <path d="M10 7l5 5-5 5z" fill="currentColor" stroke="none" />);
export const SidebarOverviewSvgIcon = makeIcon(
  "SidebarOverviewSvgIcon",
  "0 0 24 24",
  <>
    <rect x="3" y="3" width="7" height="7" rx="1.5" strokeWidth={2} />
    <rect x="14" y="3" width="7" height="7" rx="1.5" strokeWidth={2} />
    <rect x="3" y="14" width="7" height="7" rx="1.5" strokeWidth={2} />
    <rect x="14" y="14" width="7" height="7" rx="1.5" strokeWidth={2} />
  </>,
);
export const SidebarFolderSvgIcon = makeIcon(
  "SidebarFolderSvgIcon",
  "0 0 24 24",
  <path d="M3 7a2 2 0 012-2h4l2 2h8a2 2 0 012 2v8a2 2 0 01-2 2H5a2 2 0 01-2-2z" strokeWidth={2} strokeLinejoin="round" />,
);
export const SidebarSettingsSvgIcon = makeIcon(
  "SidebarSettingsSvgIcon",
  "0 0 24 24",
  <>
    <circle cx="12" cy="12" r="3" strokeWidth={2} />
    <path d="M12 2v3m0 14v3M2 12h3m14 0h3M4.9 4.9l2.1 2.1m10 10l2.1 2.1M4.9 19.1L7 17M17 7l2.1-2.1" strokeWidth={2} strokeLinecap="round" />
  </>,
);
export const ReturnArrowSvgIcon = makeIcon("ReturnArrowSvgIcon", "0 0 24 24", <path d="M9 14l-5-5 5-5M4 9h11a5 5 0 010 10h-3" strokeWidth={2} strokeLinecap="round" strokeLinejoin="round" />);
export const LogoMarkSvgIcon = makeIcon(
  "LogoMarkSvgIcon",
  "0 0 32 32",
  <>
    <rect x="4" y="4" width="24" height="24" rx="6" strokeWidth={2.5} />
    <path d="M10 11h12M16 11v12" strokeWidth={2.5} strokeLinecap="round" />
  </>,
);
