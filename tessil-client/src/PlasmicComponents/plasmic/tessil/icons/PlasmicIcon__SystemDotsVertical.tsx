import { makeIcon } from "./makeIcon";

export const SystemDotsVerticalIcon = makeIcon(
  "SystemDotsVerticalIcon",
  "0 0 24 24",
  <g fill="currentColor" stroke="none">
    <circle cx="12" cy="5" r="1.75" />
    <circle cx="12" cy="12" r="1.75" />
    <circle cx="12" cy="19" r="1.75" />
  </g>,
);
export default SystemDotsVerticalIcon;
