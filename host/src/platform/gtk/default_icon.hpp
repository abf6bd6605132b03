#pragma once

namespace tessil::gtk {

/// Gives every window the app's 32 × 32 icon (main thread, after GTK is up).
void install_default_icon();

}  // namespace tessil::gtk
