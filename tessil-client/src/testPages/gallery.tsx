// A test-only page of every control, for the browser tests and the first-paint benchmark.
// `?plain` leaves the host bridge out, so the page behaves as in a plain browser. The bridge
// is read when its module loads, so the controls load only after the substitute is in place.
import "../css/sheets";
import { installBrowserHost } from "../utils/host/substitute/install";

if (!new URLSearchParams(location.search).has("plain")) installBrowserHost();
void import("./GalleryPage").then(({ mountGallery }) => mountGallery(document.getElementById("root")!));
