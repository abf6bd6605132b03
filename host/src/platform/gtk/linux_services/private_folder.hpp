#pragma once

#include <filesystem>

#include "lib/core/result.hpp"
#include "lib/data_dirs.hpp"

namespace tessil::gtk {

/// The folder for this user's lock and socket: `tessil` in $XDG_RUNTIME_DIR, or `tessil-UID` in
/// `fallback_base` (/tmp) when that variable is unset or not absolute. It is created mode 0700 when missing; an
/// existing one must be a real folder (not a symbolic link) owned by this user with mode 0700,
/// since anyone who can write there could impersonate the running copy. The failure names the
/// folder.
Result<std::filesystem::path> private_runtime_folder(const EnvLookup& env,
                                                     const std::filesystem::path& fallback_base = "/tmp");

}  // namespace tessil::gtk
