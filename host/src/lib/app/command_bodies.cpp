#include "lib/app/command_bodies.hpp"

#include "lib/lifecycle/lifecycle_commands.hpp"
#include "lib/windows/last_map_focus.hpp"
#include "lib/windows/window_commands.hpp"
#include "storage/service/storage_commands.hpp"

namespace tessil {

void install_command_bodies(Dispatcher& dispatcher) {
  install_storage_commands(dispatcher);
  install_window_commands(dispatcher);
  install_lifecycle_commands(dispatcher);
  install_last_map_commands(dispatcher);
}

}  // namespace tessil
