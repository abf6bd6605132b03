import { makeIcon } from "./makeIcon";

export const ChevronLeftSvgIcon = makeIcon("ChevronLeftSvgIcon", "0 0 24 24", <path d="M15 6l-6 6 6 6" strokeWidth={2} strokeLinecap="round" strokeLinejoin="round" />);
export default ChevronLeftSvgIcon;
