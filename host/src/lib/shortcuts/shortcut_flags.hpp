#pragma once

#include "lib/core/guarded.hpp"

namespace tessil {

/// The two process-wide shortcut flags, held by the application handle and false at start.
/// Each sits behind its own lock; a C++ lock cannot be left poisoned by a failed holder, so
/// reading one always yields a value.
struct ShortcutFlags {
  /// `SHORTCUT_HANDLER_SET_UP`: set by the start-up shortcut registration, which runs once per
  /// process. The self-test reports it; the re-registration neither reads nor sets it.
  Guarded<bool> shortcut_handler_set_up;
  /// `SHORTCUTS_INITIALIZED`: reported by the self-test; nothing sets it, so it reads false.
  Guarded<bool> shortcuts_initialized;
};

}  // namespace tessil
