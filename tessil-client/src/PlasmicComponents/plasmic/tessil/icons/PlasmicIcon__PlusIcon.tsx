import { makeIcon } from "./makeIcon";

export const PlusIcon = makeIcon("PlusIcon", "0 0 24 24", <path d="M12 5v14M5 12h14" strokeWidth={2} strokeLinecap="round" />);
export default PlusIcon;
