import { makeIcon } from "./makeIcon";

/** An arrow up and an arrow down: the template picture's expand control. */
export const ArrowsArrowsVerticalIcon = makeIcon(
  "ArrowsArrowsVerticalIcon",
  "0 0 24 24",
  <path d="M12 3v18M8 7l4-4 4 4M8 17l4 4 4-4" strokeWidth={2} strokeLinecap="round" strokeLinejoin="round" />,
);
export default ArrowsArrowsVerticalIcon;
