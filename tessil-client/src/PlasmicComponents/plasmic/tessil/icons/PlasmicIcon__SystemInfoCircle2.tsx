import { makeIcon } from "./makeIcon";

export const SystemInfoCircle2Icon = makeIcon(
  "SystemInfoCircle2Icon",
  "0 0 20 20",
  <>
    <circle cx="10" cy="10" r="8" strokeWidth={1.5} />
    <path d="M10 9v5" strokeWidth={1.5} strokeLinecap="round" />
    <circle cx="10" cy="6.25" r="0.9" fill="currentColor" stroke="none" />
  </>,
);
export default SystemInfoCircle2Icon;
