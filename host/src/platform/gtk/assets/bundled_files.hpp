#pragma once

#include <span>

#include "platform/gtk/assets/asset_source.hpp"

namespace tessil::gtk {

/// The page files compiled into this executable (the front end, or the probe pages of test
/// builds); defined by a source the build generates for each executable.
std::span<const EmbeddedFile> bundled_files();

}  // namespace tessil::gtk
