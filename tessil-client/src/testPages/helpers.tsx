// A test-only page of the overlays, tooltips, layout helpers and icons, for browser tests.
import "../css/sheets";
import { installBrowserHost } from "../utils/host/substitute/install";

installBrowserHost();
void import("./HelpersPage").then(({ mountHelpers }) => mountHelpers(document.getElementById("root")!));
