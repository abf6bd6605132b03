import { makeIcon } from "./makeIcon";

export const SequenceIcon = makeIcon(
  "SequenceIcon",
  "0 0 24 24",
  <>
    <rect x="3" y="6" width="6" height="12" rx="1.5" strokeWidth={1.6} />
    <rect x="15" y="6" width="6" height="12" rx="1.5" strokeWidth={1.6} />
    <path d="M10.5 12h3" strokeWidth={1.6} strokeLinecap="round" />
  </>,
);
export default SequenceIcon;
