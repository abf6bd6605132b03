import { Settings } from "lucide-react";
import type { ViewItem } from "quillo-common-components";
import { UISettings } from "./UISettings";

/** The program's own views in the account settings, after the general ones. */
export const tessilSettings: readonly ViewItem[] = [{ view: "UI Settings", icon: Settings, component: UISettings }];
