#pragma once

#include "lib/shortcuts/shortcut_records.hpp"

namespace tessil {

/// The configuration registered at start-up when no stored one can be read: four global
/// entries and empty other categories. It is never written to storage.
ShortcutConfig default_shortcut_config();

}  // namespace tessil
