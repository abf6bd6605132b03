#pragma once

namespace tessil {

class Dispatcher;

/// Installs `set_complete`, `restart_application` and `debug_update_system`.
void install_lifecycle_commands(Dispatcher& dispatcher);

}  // namespace tessil
