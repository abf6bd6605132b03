import { makeIcon } from "./makeIcon";

export const ChevronDownSvgIcon = makeIcon("ChevronDownSvgIcon", "0 0 24 24", <path d="M6 9l6 6 6-6" strokeWidth={2} strokeLinecap="round" strokeLinejoin="round" />);
export default ChevronDownSvgIcon;
