#pragma once

#include "lib/core/result.hpp"
#include "lib/shortcuts/shortcut_records.hpp"

namespace tessil {

class App;

/// Reads the stored shortcut record (key `shortcut_configuration`, subfolder `shortcuts`) through
/// the storage service and returns its configuration, writing progress lines. Fails with
/// "Failed to load shortcuts: " + the storage error, "No shortcuts found in storage", or
/// "Failed to parse shortcuts: " + the reader's error. Keeps no copy and never changes the file;
/// it does not initialise the storage.
Result<ShortcutConfig> load_shortcut_config(App& app);

}  // namespace tessil
