import { makeIcon } from "./makeIcon";

export const Icon6Icon = makeIcon(
  "Icon6Icon",
  "0 0 16 16",
  <path d="M8 3v10M3 8h10" strokeWidth={1.5} strokeLinecap="round" />,
);
export default Icon6Icon;
