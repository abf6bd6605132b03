import { makeIcon } from "./makeIcon";

/** A bin with a lid. */
export const DeleteIconIcon = makeIcon(
  "DeleteIconIcon",
  "0 0 24 24",
  <path d="M4 7h16M10 11v6M14 11v6M6 7l1 13h10l1-13M9 7V4h6v3" strokeWidth={2} strokeLinecap="round" strokeLinejoin="round" />,
);
export default DeleteIconIcon;
