// A test-only page of every control, for the browser tests and the first-paint benchmark.
// A page marked plain (see `installBrowserHost`) gets no host bridge and behaves as in a plain
// browser. The bridge is read when its module loads, so the controls load only after the
// substitute is in place.
import "../css/sheets";
import { installBrowserHost } from "../utils/host/substitute/install";

installBrowserHost();
void import("./GalleryPage").then(({ mountGallery }) => mountGallery(document.getElementById("root")!));
