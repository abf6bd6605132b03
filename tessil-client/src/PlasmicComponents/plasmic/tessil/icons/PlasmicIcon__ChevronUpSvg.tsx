import { makeIcon } from "./makeIcon";

export const ChevronUpSvgIcon = makeIcon("ChevronUpSvgIcon", "0 0 24 24", <path d="M6 15l6-6 6 6" strokeWidth={2} strokeLinecap="round" strokeLinejoin="round" />);
export default ChevronUpSvgIcon;
