import { makeIcon } from "./makeIcon";

export const ChevronRightSvgIcon = makeIcon("ChevronRightSvgIcon", "0 0 24 24", <path d="M9 6l6 6-6 6" strokeWidth={2} strokeLinecap="round" strokeLinejoin="round" />);
export default ChevronRightSvgIcon;
