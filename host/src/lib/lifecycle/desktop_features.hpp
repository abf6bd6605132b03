#pragma once

#include "lib/core/result.hpp"

namespace tessil {

class App;

/// The start-up step for storage, global shortcuts and autostart; runs its work once per
/// process (a later call only notes that the handler is set up). Initialises the storage, loads
/// the stored shortcut configuration or falls back to the four defaults, registers every
/// `global` entry marked `isGlobal` (an "already registerd" refusal counts as registered), then
/// enables autostart. Fails only when the storage cannot be initialised, before anything is
/// registered or enabled.
Status setup_desktop_features(App& app);

}  // namespace tessil
