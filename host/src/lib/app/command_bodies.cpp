#include "lib/app/command_bodies.hpp"

#include "lib/windows/last_map_focus.hpp"
#include "storage/service/storage_commands.hpp"

namespace tessil {

void install_command_bodies(Dispatcher& dispatcher) {
  install_storage_commands(dispatcher);
  install_last_map_commands(dispatcher);
}

}  // namespace tessil
