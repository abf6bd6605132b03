import { makeIcon } from "./makeIcon";

/** A rounded square with a slanted bar: the command input's mark. Drawn at 80 % opacity. */
export const CommandIconFrameRoundIcon = makeIcon(
  "CommandIconFrameRoundIcon",
  "0 0 17 17",
  <>
    <rect x="1" y="1" width="15" height="15" rx="4" strokeWidth={1.4} />
    <path d="M10.5 4.5l-4 8" strokeWidth={1.4} strokeLinecap="round" />
  </>,
  { opacity: 0.8 },
);
export default CommandIconFrameRoundIcon;
