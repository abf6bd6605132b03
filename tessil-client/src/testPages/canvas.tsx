// A test-only page that shows the map canvas for a map seeded into the local stores, for
// browser tests and the canvas benchmark.
import "../css/sheets";
import { installBrowserHost } from "../utils/host/substitute/install";

installBrowserHost();
void import("./CanvasPage").then(({ mountCanvasPage }) => mountCanvasPage(document.getElementById("root")!));
