// A test-only page of the emoji and icon picker, the suggestion strip and the icon renderer.
import "../css/sheets";
import { installBrowserHost } from "../utils/host/substitute/install";

installBrowserHost();
void import("./PickerPage").then(({ mountPicker }) => mountPicker(document.getElementById("root")!));
