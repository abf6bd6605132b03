import { makeIcon } from "./makeIcon";

const STAR = "M12 3.5l2.6 5.3 5.9.9-4.3 4.1 1 5.8L12 16.9l-5.2 2.7 1-5.8-4.3-4.1 5.9-.9z";

export const StarOutlineIcon = makeIcon("StarOutlineIcon", "0 0 24 24", <path d={STAR} strokeWidth={1.6} strokeLinejoin="round" />);
export const StarSolidIcon = makeIcon("StarSolidIcon", "0 0 24 24", <path d={STAR} fill="currentColor" strokeWidth={1.6} strokeLinejoin="round" />);
