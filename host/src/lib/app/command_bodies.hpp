#pragma once

namespace tessil {

class Dispatcher;

/// Installs the body of every command row whose module is built. Each module contributes one
/// installer, called from here; rows without a body answer "not found".
void install_command_bodies(Dispatcher& dispatcher);

}  // namespace tessil
